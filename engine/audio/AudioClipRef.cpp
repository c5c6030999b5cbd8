/*
 * Turns a sound field's JSON value into an id, and the id into a clip when one is first needed.
 */
#include "engine/audio/AudioClipRef.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/ReadContext.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::shared_ptr<const AudioClip> AudioClipRef::Get() const {
    // `_looked` is set even when the library returns null, so a failed id is not asked for again
    // through this ref. Without a current library it stays false, and a later call tries again.
    if (!_looked && !_id.Empty() && AudioLibrary::HasCurrent()) {
        _clip = AudioLibrary::Current().GetClip(_id);
        _looked = true;
    }
    return _clip;
}

void FieldCodec<AudioClipRef>::Read(const nlohmann::json& value, AudioClipRef& out, ReadContext& context) {
    if (value.is_null()) {
        out = AudioClipRef();
        return;
    }
    const std::optional<AssetId> id =
        value.is_string() ? AssetId::Parse(value.get<std::string>()) : std::nullopt;
    // A value of the wrong type, an unparsable id and an id of another kind all end here, with
    // `out` left as it was.
    if (!id || id->Kind() != AssetKind::Audio) {
        context.Expected("a sound id \"audio:...\"", value);
        return;
    }
    out = AudioClipRef(*id);
}

} // namespace Engine
