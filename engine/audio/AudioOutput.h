#pragma once
// AudioOutput: what the AudioDevice plays through — the sound card (MixerOutput) or, in tests, a
// recorder. Voices are numbered by the output; 0 is no voice. A voice that has ended by itself
// may be reused by the output under another number, so a stale number stops nothing.
// Owned by the AudioDevice. Main thread only.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace Engine {

using AudioVoice = uint64_t;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Starts `clip` from its beginning at `volume` (0..1), once or looping; 0 when it cannot
    /// (no free voice, a file the decoder refuses: the output logs why once per clip).
    virtual AudioVoice Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    /// Stops the voice if it is still the one numbered so.
    virtual void Stop(AudioVoice voice) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    /// Factor over every voice, 0..1 (0 mutes).
    virtual void SetMasterVolume(float volume) = 0;
};

} // namespace Engine
