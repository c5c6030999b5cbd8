/*
 * Reads a PNG into RGBA8 pixels, checking cheap facts before costly ones. Load fetches the bytes
 * through the asset database and hands them to Decode, which checks the signature, the length and
 * the size declared in the header before stb_image sees the data. Each refusal adds a problem
 * under the file's name and returns nullopt, so a returned image is complete.
 */
#include "engine/render/ImageLoader.h"

#include <fmt/format.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace Engine {

std::optional<Image> ImageLoader::Load(const std::filesystem::path& file, const AssetDatabase& assets,
                                       Diagnostics& diagnostics) {
    const std::optional<std::string> bytes = assets.ReadFile(file, diagnostics);
    if (!bytes) {
        return std::nullopt;
    }
    return Decode(*bytes, file.generic_string(), diagnostics);
}

std::optional<Image> ImageLoader::Decode(std::string_view bytes, const std::string& file,
                                         Diagnostics& diagnostics) {
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first so that memcmp never reads past a short input.
    if (bytes.size() < sizeof(SIGNATURE) || std::memcmp(bytes.data(), SIGNATURE, sizeof(SIGNATURE)) != 0) {
        diagnostics.Error(file, "", "a PNG file", "no PNG signature");
        return std::nullopt;
    }
    // stb_image takes the length as an int, so this keeps the cast further down from overflowing.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        diagnostics.Error(file, "", "is too large to decode");
        return std::nullopt;
    }
    // The size comes first from the IHDR chunk, which every PNG starts with, so that a picture too
    // large is refused with its size whatever the decoder thinks of it.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        diagnostics.Error(file, "", "a PNG file", "no IHDR chunk at its start");
        return std::nullopt;
    }
    const auto bigEndian = [&bytes](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            // The cast to an unsigned byte prevents sign extension where char is signed. Bytes 00
            // 00 02 80 give 2 * 256 + 128 = 640.
            value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
        }
        return value;
    };
    const uint32_t declaredWidth = bigEndian(16);
    const uint32_t declaredHeight = bigEndian(20);
    if (declaredWidth == 0 || declaredHeight == 0 || declaredWidth > MAX_SIDE || declaredHeight > MAX_SIDE) {
        diagnostics.Error(file, "", fmt::format("a picture of at most {0} x {0} pixels", MAX_SIDE),
                          fmt::format("{} x {}", declaredWidth, declaredHeight));
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        diagnostics.Error(file, "", fmt::format("is not a readable PNG ({})", stbi_failure_reason()));
        return std::nullopt;
    }
    // Applies the limit again to the decoder's own numbers, before it is asked to allocate and
    // decode the pixels.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        diagnostics.Error(file, "", fmt::format("a picture of at most {0} x {0} pixels", MAX_SIDE),
                          fmt::format("{} x {}", width, height));
        return std::nullopt;
    }
    // The last argument asks for four channels whatever the file holds; `channels` receives the
    // file's own count and is not used afterwards. The deleter frees the decoder's buffer on every
    // return path.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        diagnostics.Error(file, "", fmt::format("is not a readable PNG ({})", stbi_failure_reason()));
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so the product is not computed in int.
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // Copies the pixels, since the decoder's buffer is freed when this function returns.
    image.rgba.assign(pixels.get(), pixels.get() + size);
    return image;
}

} // namespace Engine
