/*
 * Runs world frames and counts the pulses that reach the recording haptics service. The first test
 * makes two requests per case and varies the gap, time scale and setting; the second moves the
 * earliest allowed time by hand. Time scale is global, so the fixture sets it to 1 before and
 * after each test.
 */
#include "game/Flow/VibrationConfig.h"

#include "PrefsSandbox.h"
#include "RecordingHaptics.h"
#include "WorldFixture.h"
#include "engine/core/Time.h"
#include "game/Foundation/Saves.h"
#include "services/haptics/Haptics.h"

#include <vector>

namespace Tavrel {
namespace {

class VibrationConfigTest : public TestSupport::WorldFixture {
protected:
    VibrationConfigTest() { Engine::Time::SetTimeScale(1.0f); }
    ~VibrationConfigTest() override { Engine::Time::SetTimeScale(1.0f); }

    Modules::Saves::PrefsSandbox prefs;
    RecordingHaptics haptics; // the current service while the test runs
};

TEST_F(VibrationConfigTest, PulsesAreSpacedOnTheGameClockAndSilencedBySettings) {
    ASSERT_EQ(Services::Haptics::Current(), &haptics);
    // The delay is 0.1 s. Three frames are 0.05 s, too soon; seven are about 0.117 s, enough at
    // full speed, but only about 0.058 s of game time at half speed.
    const struct {
        const char* name;
        int framesBetween; // frames of 1/60 s between the two requests
        float timeScale;
        int vibrationSetting;
        size_t plays;
    } cases[] = {
        {"within the delay", 3, 1.0f, 1, 1},
        {"after the delay", 7, 1.0f, 1, 2},
        {"slow motion stretches the spacing", 7, 0.5f, 1, 1},
        {"switched off", 7, 1.0f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Modules::Saves::Saves::VibrationSetting().SetValue(c.vibrationSetting);
        Engine::Time::SetTimeScale(c.timeScale);
        VibrationConfig config;
        config.Init(Services::HapticPattern::HeavyImpact, 0.1f);
        // The recorder is shared by the cases, while config is new in each, so no earlier pulse
        // holds back the first request.
        haptics.played.clear();
        RunFrames(1);
        config.Vibrate();
        RunFrames(c.framesBetween);
        config.Vibrate();
        EXPECT_EQ(haptics.played.size(), c.plays);
        for (const Services::HapticPattern pattern : haptics.played) {
            EXPECT_EQ(pattern, Services::HapticPattern::HeavyImpact);
        }
    }
}

TEST_F(VibrationConfigTest, NoPulsePlaysBeforeTheConfiguredTime) {
    VibrationConfig config;
    RunFrames(1);
    config.allowVibroTime = Engine::Time::CurrentTime() + 1.0f; // as a designer may set it
    config.Vibrate();
    EXPECT_TRUE(haptics.played.empty());
    // 61 frames are about 1.017 s, just past the wait; exactly 60 would leave the result to
    // rounding.
    RunFrames(61);
    config.Vibrate();
    EXPECT_EQ(haptics.played.size(), 1u);
}

} // namespace
} // namespace Tavrel
