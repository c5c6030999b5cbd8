#pragma once
// ImageLoader: decodes a PNG into an RGBA8 Image, treating the file as hostile input.
//
// The file is read through AssetDatabase::ReadFile (its size cap); its declared width and height
// are read from the IHDR header (and again by stb_image's stbi_info) first, and a picture wider or taller
// than MAX_SIDE pixels is refused BEFORE anything is decoded, so a tiny file declaring a huge picture cannot
// make the decoder allocate. Only PNG is accepted (by signature). Every refusal is one problem under the
// file's name. Main thread (the AssetDatabase is main thread only).
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Diagnostics.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ImageLoader {
public:
    /// Largest width and height accepted, in pixels.
    static constexpr int MAX_SIDE = 4096;

    /// The image in `file`, or nullopt with the reason in `diagnostics`.
    static std::optional<Image> Load(const std::filesystem::path& file, const AssetDatabase& assets,
                                     Diagnostics& diagnostics);
    /// The image in `bytes` (a PNG file's contents), reported under `file`.
    static std::optional<Image> Decode(std::string_view bytes, const std::string& file,
                                       Diagnostics& diagnostics);
};

} // namespace Engine
