#pragma once
// PngWriter: writes an Image as a PNG file (screenshots, generated interface art).
#include "engine/render/Image.h"

#include <filesystem>
#include <string>

namespace Engine {

class PngWriter {
public:
    /// False (with one logged line) when the image is invalid or the file cannot be written.
    static bool Write(const std::filesystem::path& path, const Image& image);
    /// The PNG file's bytes for a valid image (empty for an invalid one).
    static std::string Encode(const Image& image);
};

} // namespace Engine
