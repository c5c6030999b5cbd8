#pragma once
// AudioSource: plays one sound clip from its object — a coin's ping, a gate's chime, a button's
// click.
//
// Time is the game clock (scaled): PlayDelayed(0.5) starts half a second of game time later, and
// a clip counts as playing for its length in game time from its start (forever when looping,
// until Stop). So IsPlaying tells the truth with or without a sound device, and a headless run
// behaves as a run with sound does; on a real card a sound may end a little before or after the
// clock says when the time scale is not 1. IsPlaying is true from Play or PlayDelayed on,
// including the wait of a delay, until the clip has played through or Stop is called.
//
// `playOnAwake` plays the clip each time the source is enabled (so a pooled sound that is woken
// again plays again); disabling the source or its object stops it. `volume` may change while it
// plays (it is heard from the next frame); `loop` and the clip are read when playback starts.
// A source without a clip plays nothing (Play warns once per source; playOnAwake waits quietly
// for code to set one); a clip whose file is missing or
// broken is reported once by the AudioLibrary and is silent.
// Owned by its object; copies (Instantiate) take the designer fields, not the playback. Main
// thread only.
#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <memory>

namespace Engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    /// The clip played; data: an id "audio:sfx/coin", read on first play.
    AudioClipRef clip;
    /// Loudness, 0..1 (values outside are clamped when heard); default 1.
    float volume = 1.0f;
    /// Plays the clip over and over until stopped; default false.
    bool loop = false;
    /// Plays each time the source is enabled; default true.
    bool playOnAwake = true;

    /// Starts the clip from its beginning now, ending any playback or wait. On a source that is
    /// not active and enabled: a warning and nothing.
    void Play();
    /// As Play, `seconds` of game time from now (negative counts as 0).
    void PlayDelayed(float seconds);
    /// Ends the playback or the wait; nothing when there is none.
    void Stop();
    /// See the top of this file.
    bool IsPlaying() const;
    /// Seconds of game time since the clip started (0 while waiting or stopped; grows past the
    /// length for a looping clip).
    double PlaybackTime() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<AudioSource>& type);

private:
    void Schedule(double delay);
    void StartVoice();
    void StopVoice();

    std::shared_ptr<const AudioClip> _playing; // the clip of the current playback or wait
    double _startTime = 0.0;                   // game time at which it starts (or started)
    bool _looping = false;
    bool _voiceStarted = false; // the device was asked to play it (or there is none)
    AudioVoice _voice = 0;
    float _heardVolume = 0.0f; // the volume the voice was last given
    bool _warnedNoClip = false;
};

} // namespace Engine
