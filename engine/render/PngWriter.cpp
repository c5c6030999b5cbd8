/*
 * Encodes four-channel images as PNG through stb_image_write, either to a file or into a string.
 * Both routes check the image first, then pass tightly packed rows, each width * 4 bytes long.
 */
#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"

#include <stb_image_write.h>

namespace Engine {

bool PngWriter::Write(const std::filesystem::path& path, const Image& image) {
    if (!image.IsValid()) {
        Log::Error("{}: no picture to write", path.string());
        return false;
    }
    // stb returns 0 on failure.
    if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        Log::Error("{}: cannot write the PNG file", path.string());
        return false;
    }
    return true;
}

std::string PngWriter::Encode(const Image& image) {
    std::string bytes;
    if (!image.IsValid()) {
        return bytes;
    }
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Appending by explicit size keeps zero bytes and joins the pieces in order if several
            // arrive.
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<size_t>(size));
        },
        &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return bytes;
}

} // namespace Engine
