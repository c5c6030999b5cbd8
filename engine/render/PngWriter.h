#pragma once
// PngWriter: writes an Image as a PNG file (screenshots).
#include "engine/render/Image.h"

#include <filesystem>

namespace Engine {

class PngWriter {
public:
    /// False (with one logged line) when the image is invalid or the file cannot be written.
    static bool Write(const std::filesystem::path& path, const Image& image);
};

} // namespace Engine
