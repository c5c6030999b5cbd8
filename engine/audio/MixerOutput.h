#pragma once
// MixerOutput: the sound card through SDL2_mixer — 44.1 kHz stereo, 32 voices mixed together.
//
// Open initialises SDL's audio subsystem and the mixer, or says why it cannot (no sound card, no
// audio driver). A clip is decoded for the card the first time it plays and kept with the clip
// until the output closes; one that the decoder refuses is logged once and plays nothing. When
// every voice is busy a new sound is dropped. Owned by the AudioDevice. Main thread only.
#include "engine/audio/AudioOutput.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Engine {

class MixerOutput final : public AudioOutput {
public:
    /// Voices mixed at once.
    static constexpr int VOICE_COUNT = 32;

    /// The opened output, or null with `why` set.
    static std::unique_ptr<MixerOutput> Open(std::string& why);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    AudioVoice Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetMasterVolume(float volume) override;

private:
    struct Decoded {
        std::shared_ptr<const AudioClip> clip; // keeps the key alive while the chunk exists
        Mix_Chunk* chunk = nullptr;            // null: the decoder refused it
    };

    MixerOutput();
    /// The mixer channel of `voice` if it still plays that voice, else -1.
    int ChannelOf(AudioVoice voice) const;

    std::unordered_map<const AudioClip*, Decoded> _decoded;
    // Per channel: how many sounds it has started; a voice is (count << 8) | channel.
    std::vector<uint64_t> _starts;
};

} // namespace Engine
