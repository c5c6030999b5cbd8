/*
 * Plays clips on the sound card by giving each one an SDL_mixer channel and returning a voice
 * number that names that one playback. Start decodes a clip on first use, caches the result, and
 * packs the channel and its start count into the voice. Stop and SetVolume go back through
 * ChannelOf, so a voice whose sound has ended or whose channel was reused is ignored.
 */
#include "engine/audio/MixerOutput.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;
// The low 8 bits can hold channels 0 to 255, so VOICE_COUNT must not grow past 256.
constexpr uint64_t CHANNEL_BITS = 8;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerOutput::MixerOutput() : _starts(VOICE_COUNT, 0) {}

std::unique_ptr<MixerOutput> MixerOutput::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG); // Vorbis may also be built in; what it cannot decode is logged per clip
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(VOICE_COUNT);
    return std::unique_ptr<MixerOutput>(new MixerOutput());
}

MixerOutput::~MixerOutput() {
    // Playback halts before the chunks are freed, and the chunks go before the mixer that made
    // them closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, decoded] : _decoded) {
        if (decoded.chunk != nullptr) {
            Mix_FreeChunk(decoded.chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioVoice MixerOutput::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    // The entry is made before decoding, so a refused clip stays cached with a null chunk and is
    // neither decoded nor logged again.
    auto [entry, fresh] = _decoded.try_emplace(clip.get());
    if (fresh) {
        entry->second.clip = clip;
        const std::string& bytes = clip->Encoded();
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        entry->second.chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (entry->second.chunk == nullptr) {
            Log::Error("Sound {}: the decoder refused it ({}); it plays nothing", clip->Name(),
                       Mix_GetError());
        }
    }
    Mix_Chunk* chunk = entry->second.chunk;
    if (chunk == nullptr) {
        return 0;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= VOICE_COUNT) {
        return 0; // every voice busy: the sound is dropped
    }
    // A channel keeps the volume of its previous sound, so each start sets it again.
    Mix_Volume(channel, MixerVolume(volume));
    // Counts begin at 1, which keeps 0 free to mean no sound. The third sound on channel 5 gives
    // (3 << 8) | 5 = 773.
    const uint64_t starts = ++_starts[static_cast<size_t>(channel)];
    return (starts << CHANNEL_BITS) | static_cast<uint64_t>(channel);
}

int MixerOutput::ChannelOf(AudioVoice voice) const {
    const auto channel = static_cast<int>(voice & ((uint64_t(1) << CHANNEL_BITS) - 1));
    // Voice 773 splits into channel 5 and count 3; once channel 5 has started a fourth sound, the
    // counts differ and the old voice no longer matches.
    if (voice == 0 || channel >= VOICE_COUNT ||
        _starts[static_cast<size_t>(channel)] != voice >> CHANNEL_BITS) {
        return -1;
    }
    // The count still matches after a sound has run out, until the channel is reused, so the mixer
    // is asked too.
    return Mix_Playing(channel) != 0 ? channel : -1;
}

void MixerOutput::Stop(AudioVoice voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void MixerOutput::SetVolume(AudioVoice voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void MixerOutput::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixerVolume(volume));
}

} // namespace Engine
