#pragma once
// AudioClipRef: a sound field of a component (`AudioSource.clip`), written in data as an id
// ("audio:sfx/coin") or null. Reading the field checks only the id; the clip is read through the
// current AudioLibrary the first time it is asked for, so a template that names a missing file
// still loads (the file is reported once, when the sound would play, and stays silent).
// A copy shares what the original has loaded. Main thread only.
#include "engine/assets/AssetId.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldCodec.h"

#include <memory>

namespace Engine {

class AudioClipRef {
public:
    /// No clip.
    AudioClipRef() = default;
    /// The clip of `id`, read on first use.
    explicit AudioClipRef(AssetId id) : _id(std::move(id)) {}
    /// A clip already in hand (made by code or a test); Id() is empty.
    explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : _clip(std::move(clip)), _looked(true) {}

    const AssetId& Id() const { return _id; }
    /// True when an id or a clip was given.
    bool IsSet() const { return !_id.Empty() || _clip != nullptr; }
    /// The clip, or null when unset, when its file is missing or broken, or when there is no
    /// current AudioLibrary. The first call for an id reads it.
    std::shared_ptr<const AudioClip> Get() const;

private:
    friend struct FieldCodec<AudioClipRef>;
    AssetId _id;
    mutable std::shared_ptr<const AudioClip> _clip;
    mutable bool _looked = false;
};

template <>
struct FieldCodec<AudioClipRef> {
    static constexpr bool HAS_REFERENCES = false;
    static void Read(const nlohmann::json& value, AudioClipRef& out, ReadContext& context);
};

} // namespace Engine
