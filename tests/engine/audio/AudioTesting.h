#pragma once
// Sound without a sound card: an output that records what the device asks of it, clips made in
// memory, and a World that runs to a given game time.
#include "WorldFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Time.h"

#include <memory>
#include <string>
#include <vector>

namespace AudioTesting {

/// What a RecordingOutput was asked to do, kept by the test (the device owns the output).
struct Played {
    struct Voice {
        std::string clip;
        float volume = 0.0f;
        bool loop = false;
        double startedAt = 0.0; // game time of the request
        bool stopped = false;
    };
    std::vector<Voice> voices;
    std::vector<float> masterVolumes;
};

class RecordingOutput final : public Engine::AudioOutput {
public:
    explicit RecordingOutput(Played& played) : _played(played) {}

    Engine::AudioVoice Start(const std::shared_ptr<const Engine::AudioClip>& clip, float volume,
                             bool loop) override {
        _played.voices.push_back({clip->Name(), volume, loop, Engine::Time::CurrentTimeAsDouble(), false});
        return _played.voices.size();
    }
    void Stop(Engine::AudioVoice voice) override { _played.voices.at(voice - 1).stopped = true; }
    void SetVolume(Engine::AudioVoice voice, float volume) override {
        _played.voices.at(voice - 1).volume = volume;
    }
    void SetMasterVolume(float volume) override { _played.masterVolumes.push_back(volume); }

private:
    Played& _played;
};

/// A clip of `seconds` at 1000 frames per second, with no sound data (the device is a recorder).
inline std::shared_ptr<const Engine::AudioClip> MakeClip(std::string name, double seconds) {
    return std::make_shared<const Engine::AudioClip>(
        std::move(name),
        Engine::AudioClip::Facts{Engine::AudioFormat::Wav, 1000, 1, static_cast<int64_t>(seconds * 1000)},
        std::string());
}

class AudioFixture : public TestSupport::WorldFixture {
protected:
    ~AudioFixture() override { Engine::AudioDevice::SetMuted(false); }

    /// Runs frames until at least `seconds` of game time have passed since the World began.
    void RunUntil(double seconds) {
        while (Engine::Time::CurrentTimeAsDouble() < seconds) {
            loop.Tick(frameTime);
        }
    }
    static double Now() { return Engine::Time::CurrentTimeAsDouble(); }

    /// Makes the recording device current.
    void OpenRecorder() {
        device = std::make_unique<Engine::AudioDevice>(std::make_unique<RecordingOutput>(played));
    }

    Played played;
    std::unique_ptr<Engine::AudioDevice> device;
};

} // namespace AudioTesting
