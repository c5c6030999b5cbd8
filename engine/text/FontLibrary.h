#pragma once
// FontLibrary: the run's font faces and fonts by asset id, and the engine's one GlyphAtlas.
//
// - A face id is `font:<path>` (optionally `#<index>` for a face of a collection). It resolves in
//   the asset roots first (`fonts/<path>.ttf|.otf|.ttc`), then in each system font folder
//   (`<folder>/<path>.ttf|...`, /usr/share/fonts by default), so the packaged fonts are named
//   `font:truetype/dejavu/DejaVuSans`. Each face is opened once and shared.
// - A font id is a `data:` id of a FontAsset (its faces in fallback order). A face that cannot be
//   opened is one logged error and is left out of the chain: the next fallback takes its
//   characters. A font asset that cannot be loaded is one logged error and gets the default font.
// - The default font is FontLibraryDef::defaultFont when it loads, else the built-in chain
//   (DejaVu Sans, WenQuanYi Micro Hei, Font Awesome), so text always has a font.
// Nothing here throws or asserts on data. The first library made while none exists is the current
// one (an engine service: text components find their fonts through it) until it goes. Owns its
// faces, fonts and atlas; fonts are handed out by reference, valid for the library's life.
// Main thread only.
#include "engine/assets/AssetId.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

class AssetDatabase;

struct FontLibraryDef {
    /// Folders searched for face ids after the asset roots, in order.
    std::vector<std::filesystem::path> systemFontFolders{"/usr/share/fonts"};
    /// The font of texts that name none, and of fonts that fail to load.
    std::string defaultFont = "data:text/Default";
    /// The faces of the default font when `defaultFont` cannot be loaded.
    std::vector<std::string> builtInFaces{"font:truetype/dejavu/DejaVuSans", "font:truetype/wqy/wqy-microhei",
                                          "font:truetype/font-awesome/fontawesome-webfont"};
    GlyphAtlasDef atlas;
};

class FontLibrary {
public:
    /// A library over `assets` (which must outlive it); registers the FontAsset record with it.
    explicit FontLibrary(AssetDatabase& assets, FontLibraryDef def = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontLibrary& Current();
    static bool HasCurrent();

    /// The face of `id` ("font:truetype/dejavu/DejaVuSans"), or null (logged once per id).
    std::shared_ptr<FontFace> GetFace(std::string_view id);
    /// The font of `id` ("data:text/Default"); the default font when it cannot be loaded (logged
    /// once per id). An empty id is the default font.
    const Font& GetFont(std::string_view id);
    const Font& DefaultFont();

    GlyphAtlas& Atlas() { return _atlas; }
    const GlyphAtlas& Atlas() const { return _atlas; }

private:
    std::optional<std::filesystem::path> ResolveFace(const AssetId& id);
    Font MakeFont(const std::string& name, const std::vector<std::string>& faceIds);
    void LogOnce(const std::string& message);

    AssetDatabase& _assets;
    FontLibraryDef _def;
    FontFace::Library _freeType;
    // Faces are declared before the atlas, so the atlas (which keys glyphs by face) goes first.
    std::unordered_map<std::string, std::shared_ptr<FontFace>> _faces; // null: failed
    std::unordered_map<std::string, std::unique_ptr<Font>> _fonts;
    std::unique_ptr<Font> _defaultFont;
    std::unordered_set<std::string> _logged;
    GlyphAtlas _atlas;
};

} // namespace Engine
