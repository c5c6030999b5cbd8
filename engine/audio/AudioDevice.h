#pragma once
// AudioDevice: the run's sound output, opened once by the app, and the global mute.
//
// A device that cannot open (no sound card, no audio driver, a headless run) is silent: one log
// line says why, and everything else goes on as if sound were playing (sources keep their own
// time; see AudioSource). Tests never need one: without a current device sources are silent too,
// and a test that wants to see what would be played gives the device an output of its own.
//
// The mute is global and outlives devices (the game drives it from its persisted sound switch,
// through SetMuted, so the engine knows nothing of the game): a muted device plays every voice at
// volume 0, so unmuting mid-sound is heard at once.
// The first device made while none exists is the current one until it goes. Main thread only.
#include "engine/audio/AudioOutput.h"

#include <memory>
#include <string_view>

namespace Engine {

class AudioDevice {
public:
    /// Opens the sound card, or — when `wanted` is false (`reason` says why: "headless run") or
    /// the card cannot open — makes a silent device, logging exactly one line.
    static std::unique_ptr<AudioDevice> Open(bool wanted, std::string_view reason = "");

    /// A device over `output`; null makes a silent device (no line is logged).
    explicit AudioDevice(std::unique_ptr<AudioOutput> output);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The current device, or null when there is none (silence).
    static AudioDevice* Current();

    /// True when nothing is heard from this device, whatever is played.
    bool IsSilent() const { return _output == nullptr; }

    /// Starts `clip` (see AudioOutput::Start); 0 on a silent device.
    AudioVoice Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    void Stop(AudioVoice voice);
    void SetVolume(AudioVoice voice, float volume);

    /// Mutes or unmutes every sound, now and later, on this and any later device.
    static void SetMuted(bool muted);
    static bool IsMuted();

private:
    void ApplyMute() const;

    std::unique_ptr<AudioOutput> _output;
};

} // namespace Engine
