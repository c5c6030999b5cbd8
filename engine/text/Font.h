#pragma once
// Font: the faces of a font in fallback order, ready to shape with.
//
// Made by the FontLibrary from a FontAsset (faces that failed to open are left out, so the chain
// may be shorter than the asset's list, even empty). A character is drawn with the first face that
// covers it; one no face covers is drawn with the first face's missing glyph. Cheap to copy (it
// shares its faces). Main thread only.
#include "engine/text/FontFace.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Font {
public:
    Font() = default;
    Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces);

    /// The id it was made from, for messages ("data:text/Default").
    const std::string& Name() const { return _name; }
    const std::vector<std::shared_ptr<FontFace>>& Faces() const { return _faces; }
    int FaceCount() const { return static_cast<int>(_faces.size()); }
    const FontFace& Face(int index) const { return *_faces[static_cast<size_t>(index)]; }

    /// The first face covering `codePoint`, or -1 when none does (or the font has no face).
    int FaceFor(char32_t codePoint) const;
    bool Covers(char32_t codePoint) const { return FaceFor(codePoint) >= 0; }

    /// Line metrics of the first face, in em (defaults when there is no face).
    float Ascender() const { return _faces.empty() ? 0.8f : _faces.front()->Ascender(); }
    float Descender() const { return _faces.empty() ? -0.2f : _faces.front()->Descender(); }
    float LineGap() const { return _faces.empty() ? 0.0f : _faces.front()->LineGap(); }

private:
    std::string _name;
    std::vector<std::shared_ptr<FontFace>> _faces;
};

} // namespace Engine
