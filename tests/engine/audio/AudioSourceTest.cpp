// AudioSource keeps its own time on the game clock, so what a source says about its sound is the
// same with a sound card, with a recorder and with nothing at all.
#include "AudioTesting.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"

namespace Engine {
namespace {

using AudioTesting::MakeClip;

// Drives AudioSource on the fixture's game clock and compares what the source says through
// IsPlaying with what a recording output was asked to do. MakeSource builds a source that is ready
// to play, RunUntil ticks frames up to a game time, and played collects voices, volumes and stops
// after a test calls OpenRecorder. Tests that skip OpenRecorder look at the source alone. Times
// are checked with a margin because the clock moves a whole frame at a time.
class AudioSourceTest : public AudioTesting::AudioFixture {
protected:
    /// A source on a new object, not playing on awake, with a clip of `seconds`.
    AudioSource& MakeSource(double seconds = 1.0, const char* name = "Coin") {
        GameObject& object = GameObject::Create(name);
        // The object must be inactive while the component is added: on an active object the source
        // would be enabled inside AddComponent, before playOnAwake is switched off and the clip is
        // set.
        object.SetActive(false);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = AudioClipRef(MakeClip(std::string("sfx/") + name, seconds));
        object.SetActive(true);
        return source;
    }
};

TEST_F(AudioSourceTest, WithoutADevicePlayingLastsTheClipLengthOnTheGameClock) {
    AudioSource& source = MakeSource(1.0);
    EXPECT_FALSE(source.IsPlaying());
    RunUntil(0.5);
    // RunUntil can overshoot its target by part of a frame, so the start is read from the clock
    // instead of being taken as 0.5.
    const double start = Now();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    RunUntil(start + 0.95);
    EXPECT_TRUE(source.IsPlaying());
    RunUntil(start + 1.05);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    RunUntil(Now() + 0.3);
    source.Play(); // restarts from the beginning
    const double restart = Now();
    // The first Play would have ended 1.0 s after it began, which is about 0.7 s after the
    // restart. Still playing at 0.95 therefore proves that the second Play began again.
    RunUntil(restart + 0.95);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop(); // nothing to stop
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedWaitsGameTimeAndCountsAsPlayingThroughTheWait) {
    OpenRecorder();
    AudioSource& source = MakeSource(1.0);
    // Half speed pulls the two clocks apart: at game time 0.45 about 0.9 s of unscaled time have
    // passed, which is above the 0.85 checked below.
    Time::SetTimeScale(0.5);
    source.PlayDelayed(0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(played.voices.empty());
    RunUntil(0.45);
    EXPECT_TRUE(played.voices.empty()) << "the card waits for the delay";
    EXPECT_GT(Time::UnscaledTimeAsDouble(), 0.85) << "the delay counts game time, not real time";
    RunUntil(0.5);
    loop.Tick(frameTime);
    ASSERT_EQ(played.voices.size(), 1u);
    // The tolerance is one frame of game time, which is half of FRAME at this time scale.
    EXPECT_NEAR(played.voices[0].startedAt, 0.5, 0.5 * FRAME + 1e-9);
    RunUntil(1.45);
    EXPECT_TRUE(source.IsPlaying());
    RunUntil(1.55);
    EXPECT_FALSE(source.IsPlaying()) << "delay plus length";
    EXPECT_FALSE(played.voices[0].stopped) << "a sound that played through ends by itself";

    // Stopping during the wait means nothing is ever heard; a negative delay plays at once.
    source.PlayDelayed(1.0f);
    source.Stop();
    // Waiting 1.5 s goes well past the 1.0 s delay, so a start that Stop had failed to cancel
    // would show up as a second voice.
    RunUntil(Now() + 1.5);
    EXPECT_EQ(played.voices.size(), 1u);
    source.PlayDelayed(-3.0f);
    EXPECT_EQ(played.voices.size(), 2u);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndVolumeChangesAreHeard) {
    OpenRecorder();
    AudioSource& source = MakeSource(0.2);
    source.loop = true;
    source.volume = 2.0f;
    source.Play();
    ASSERT_EQ(played.voices.size(), 1u);
    EXPECT_TRUE(played.voices[0].loop);
    EXPECT_FLOAT_EQ(played.voices[0].volume, 1.0f) << "clamped";
    source.loop = false; // read when playback starts
    // 3.0 s is fifteen lengths of the 0.2 s clip, so the source can only still be playing because
    // Play took the loop flag while it was true.
    RunUntil(3.0);
    EXPECT_TRUE(source.IsPlaying());
    source.volume = 0.25f;
    // The new volume is handed on while frames run, so a tick comes before the recorder is read.
    loop.Tick(frameTime);
    EXPECT_FLOAT_EQ(played.voices[0].volume, 0.25f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(played.voices[0].stopped);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnablingAndDeactivatingStops) {
    OpenRecorder();
    GameObject& object = GameObject::Create("Pop");
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = AudioClipRef(MakeClip("sfx/pop", 1.0));
    EXPECT_TRUE(played.voices.empty()) << "an inactive object plays nothing";
    object.SetActive(true);
    ASSERT_EQ(played.voices.size(), 1u);
    EXPECT_TRUE(source.IsPlaying());

    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(played.voices[0].stopped);
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // The refused Play is not kept for later: the activation below adds one voice, the one from
    // play on awake, and not two.
    EXPECT_EQ(log.Count("cannot play while it or its object is inactive"), 1) << log.Text();

    object.SetActive(true);
    EXPECT_EQ(played.voices.size(), 2u) << "woken again, it plays again";
    source.SetEnabled(false);
    EXPECT_TRUE(played.voices[1].stopped);
}

TEST_F(AudioSourceTest, MuteSilencesTheDeviceNowAndLaterWithoutStoppingSources) {
    // Muting comes before any device is opened, so the setting has to live outside the device. The
    // fixture's destructor clears it again for the tests that follow.
    AudioDevice::SetMuted(true);
    OpenRecorder();
    ASSERT_EQ(played.masterVolumes, std::vector<float>{0.0f}) << "a device opened while muted starts muted";
    AudioSource& source = MakeSource(1.0);
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "muted sounds still play, silently";
    AudioDevice::SetMuted(false);
    AudioDevice::SetMuted(true);
    EXPECT_EQ(played.masterVolumes, (std::vector<float>{0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(AudioDevice::IsMuted());
    EXPECT_EQ(played.voices.size(), 1u);
    EXPECT_FALSE(played.voices[0].stopped);
}

TEST_F(AudioSourceTest, ASourceWithoutAClipWarnsOnceAndPlaysNothing) {
    OpenRecorder();
    GameObject& object = GameObject::Create("Mute");
    AudioSource& source = object.AddComponent<AudioSource>();
    // Capture begins after the object was enabled, so the one warning counted covers the Play and
    // PlayDelayed calls together.
    LogCapture log;
    source.Play();
    source.PlayDelayed(1.0f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(played.voices.empty());
    EXPECT_EQ(log.Count("no clip to play"), 1) << log.Text();
}

TEST_F(AudioSourceTest, CopiesTakeTheDesignerFieldsNotThePlayback) {
    AudioSource& source = MakeSource(1.0);
    source.volume = 0.5f;
    source.loop = true;
    source.Play();
    GameObject& copy = GameObject::Create("Copy");
    copy.SetActive(false);
    // The original is playing while it is copied. MakeSource turned playOnAwake off and the copy
    // takes that over, so activating the copy starts nothing and IsPlaying would be true only if
    // playback state had been copied.
    AudioSource& copied = copy.AddComponent<AudioSource>(source);
    copy.SetActive(true);
    EXPECT_FALSE(copied.IsPlaying());
    EXPECT_FLOAT_EQ(copied.volume, 0.5f);
    EXPECT_TRUE(copied.loop);
    EXPECT_EQ(copied.clip.Get(), source.clip.Get());
}

} // namespace
} // namespace Engine
