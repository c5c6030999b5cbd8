/*
 * Plays one clip at a time against the game clock, with a device voice as an optional extra.
 * Schedule records the clip and its start time; the voice starts at once or, after a delay, in the
 * first Update that reaches that time. IsPlaying and PlaybackTime use only the recorded clip and
 * the clock, so they answer the same with or without a device. Stop clears this state, and
 * Schedule begins with it, so a restart replaces the earlier sound.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {
namespace {

float Heard(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

// Copies the settings but not the playback state. A copied voice number would let the copy's
// destructor stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), loop(other.loop),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
    StopVoice();
}

void AudioSource::Play() {
    Schedule(0.0);
}

// A negative delay becomes 0, so the voice starts within this call instead of in a later Update.
void AudioSource::PlayDelayed(float seconds) {
    Schedule(std::max(0.0, static_cast<double>(seconds)));
}

void AudioSource::Schedule(double delay) {
    Stop();
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '{}': cannot play while it or its object is inactive", GetName());
        return;
    }
    _playing = clip.Get();
    if (_playing == nullptr) {
        if (!clip.IsSet() && !_warnedNoClip) {
            Log::Warning("AudioSource on '{}': no clip to play", GetName());
            _warnedNoClip = true;
        }
        return; // a clip that failed to load was reported by the library
    }
    _startTime = Time::CurrentTimeAsDouble() + delay;
    // `loop` is read once per start: changing it mid-play has no effect until the next Play,
    // whereas Update follows changes to `volume`.
    _looping = loop;
    if (delay <= 0.0) {
        StartVoice();
    }
}

void AudioSource::Stop() {
    StopVoice();
    _playing = nullptr;
    _voiceStarted = false;
}

// A waiting delay counts as playing. With a delay of 2 at time 10 and a clip of 3 seconds, this is
// true from 10 until 15.
bool AudioSource::IsPlaying() const {
    if (_playing == nullptr) {
        return false;
    }
    return _looping || Time::CurrentTimeAsDouble() < _startTime + _playing->Length();
}

// Stays 0 while a delay runs. For a looping source it keeps growing past the clip's length and
// does not wrap.
double AudioSource::PlaybackTime() const {
    if (_playing == nullptr) {
        return 0.0;
    }
    return std::max(0.0, Time::CurrentTimeAsDouble() - _startTime);
}

// Runs on each enabling, so a source switched off and on again starts from the beginning.
void AudioSource::OnEnable() {
    // A source without a clip waits quietly for code to give it one.
    if (playOnAwake && clip.IsSet()) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (_playing == nullptr) {
        return;
    }
    if (!_voiceStarted && Time::CurrentTimeAsDouble() >= _startTime) {
        StartVoice();
    }
    if (!IsPlaying()) {
        // Played through: the card has ended (or is about to end) the voice by itself.
        _playing = nullptr;
        // The number is dropped without a Stop call, so the end of the sound is not cut off if the
        // device runs slightly behind the game clock.
        _voiceStarted = false;
        _voice = 0;
        return;
    }
    // Clamped values are compared, so moving `volume` from 1.5 to 2 sends nothing to the device.
    if (_voice != 0 && Heard(volume) != _heardVolume) {
        _heardVolume = Heard(volume);
        if (AudioDevice* device = AudioDevice::Current()) {
            device->SetVolume(_voice, _heardVolume);
        }
    }
}

// `_voiceStarted` is set even when there is no device or it returns 0, so Update does not try
// again every frame.
void AudioSource::StartVoice() {
    _voiceStarted = true;
    AudioDevice* device = AudioDevice::Current();
    if (device != nullptr) {
        _heardVolume = Heard(volume);
        _voice = device->Start(_playing, _heardVolume, _looping);
    }
}

void AudioSource::StopVoice() {
    if (_voice != 0) {
        if (AudioDevice* device = AudioDevice::Current()) {
            device->Stop(_voice);
        }
        _voice = 0;
    }
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("Stop", &AudioSource::Stop);
}

} // namespace Engine
