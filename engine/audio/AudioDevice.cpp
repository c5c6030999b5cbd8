/*
 * Passes voice calls on to an output if there is one and drops them if there is none, so callers
 * need not know whether sound is available. Open settles which case holds and does not return
 * null. The mute flag lives outside the devices: the constructor applies it to a new output, and
 * SetMuted passes each change to the current device.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerOutput.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

AudioDevice* currentDevice = nullptr;
// The game's sound switch; kept apart from any device so it holds before one opens.
bool muted = false;

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool wanted, std::string_view reason) {
    if (!wanted) {
        Log::Info("Sound is off ({}): the game runs silent", reason.empty() ? "not wanted" : reason);
        return std::make_unique<AudioDevice>(nullptr);
    }
    std::string why;
    std::unique_ptr<MixerOutput> output = MixerOutput::Open(why);
    if (!output) {
        Log::Info("No sound device ({}): the game runs silent", why);
        return std::make_unique<AudioDevice>(nullptr);
    }
    return std::make_unique<AudioDevice>(std::move(output));
}

// Applying the flag here makes a mute that was set before any device existed hold from the first
// voice on.
AudioDevice::AudioDevice(std::unique_ptr<AudioOutput> output) : _output(std::move(output)) {
    if (currentDevice == nullptr) {
        currentDevice = this;
    }
    ApplyMute();
}

// Only the current device clears the pointer. Another device still alive does not take its place;
// the next one constructed does.
AudioDevice::~AudioDevice() {
    if (currentDevice == this) {
        currentDevice = nullptr;
    }
}

AudioDevice* AudioDevice::Current() {
    return currentDevice;
}

// The 0 returned for a silent device or a null clip is the "no voice" number, which Stop and
// SetVolume ignore, so a caller can hand the result back unchecked.
AudioVoice AudioDevice::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    return _output != nullptr && clip != nullptr ? _output->Start(clip, volume, loop) : 0;
}

void AudioDevice::Stop(AudioVoice voice) {
    if (_output != nullptr && voice != 0) {
        _output->Stop(voice);
    }
}

void AudioDevice::SetVolume(AudioVoice voice, float volume) {
    if (_output != nullptr && voice != 0) {
        _output->SetVolume(voice, volume);
    }
}

void AudioDevice::SetMuted(bool mute) {
    muted = mute;
    if (currentDevice != nullptr) {
        currentDevice->ApplyMute();
    }
}

bool AudioDevice::IsMuted() {
    return muted;
}

// Mute works through the master volume alone, so voices keep running and their own volumes are
// untouched.
void AudioDevice::ApplyMute() const {
    if (_output != nullptr) {
        _output->SetMasterVolume(muted ? 0.0f : 1.0f);
    }
}

} // namespace Engine
