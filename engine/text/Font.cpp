/*
 * Picks the face for a character by asking each in order; the lowest covering index wins, and an
 * empty chain gives -1.
 */
#include "engine/text/Font.h"

namespace Engine {

Font::Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces)
    : _name(std::move(name)), _faces(std::move(faces)) {}

int Font::FaceFor(char32_t codePoint) const {
    for (size_t i = 0; i < _faces.size(); ++i) {
        if (_faces[i]->Covers(codePoint)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Engine
