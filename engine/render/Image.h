#pragma once
// Image: RGBA8 pixels on the CPU, rows from the top, as decoded from a PNG or generated.
// The renderer turns it into a texture.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes

    bool IsValid() const {
        return width > 0 && height > 0 &&
               rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
};

} // namespace Engine
