/*
 * Reads a sprite field from JSON: null clears it, and a sprite or texture id is loaded through the
 * current art library. A wrong value or absent library reports to the context and leaves the field
 * as it was.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/AssetId.h"
#include "engine/render/ArtLibrary.h"

#include <optional>

namespace Engine {

void FieldCodec<Sprite>::Read(const nlohmann::json& value, Sprite& out, ReadContext& context) {
    if (value.is_null()) {
        out = {};
        return;
    }
    std::optional<AssetId> id = value.is_string() ? AssetId::Parse(value.get<std::string>()) : std::nullopt;
    if (!id || (id->Kind() != AssetKind::Sprite && id->Kind() != AssetKind::Texture)) {
        context.Expected("a picture id \"sprite:...\"", value);
        return;
    }
    if (!ArtLibrary::HasCurrent()) {
        context.Error("expected an art library to load " + id->ToString() + ", found none");
        return;
    }
    Diagnostics problems;
    out.texture = ArtLibrary::Current().GetTexture(*id, problems);
    // The id and whatever texture came back are stored even when loading reported problems; only
    // the first problem is passed on.
    out.id = id->ToString();
    if (!problems.Empty()) {
        context.Error("expected a picture that loads, found " + id->ToString() +
                      " failing: " + problems.Entries().front().ToString());
    }
}

} // namespace Engine
