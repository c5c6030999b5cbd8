#pragma once
// Sprite: a picture for interface images — the texture and the id it was loaded from. Read from
// data as an id ("sprite:ui/coin" or "texture:..."), loaded through the current ArtLibrary when
// the file is read (a missing picture reports at the field and shows the magenta stand-in).
#include "engine/core/FieldCodec.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace Engine {

struct Sprite {
    std::shared_ptr<const Image> texture;
    std::string id;

    /// Width over height of the picture (1 without one).
    float Aspect() const {
        return texture != nullptr && texture->height > 0
                   ? static_cast<float>(texture->width) / static_cast<float>(texture->height)
                   : 1.0f;
    }
    bool operator==(const Sprite& other) const { return texture == other.texture; }
};

template <>
struct FieldCodec<Sprite> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, Sprite& out, ReadContext& context);
};

} // namespace Engine
