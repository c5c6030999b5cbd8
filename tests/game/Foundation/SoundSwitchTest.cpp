// The persisted sound switch drives the engine's mute: at start-up from the stored value, and on
// every later change.
#include "PrefsSandbox.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Prefs.h"
#include "game/Foundation/SoundSwitch.h"

#include <gtest/gtest.h>

namespace Tavrel {
namespace {

using Modules::Saves::Saves;

class SoundSwitchTest : public ::testing::Test {
protected:
    ~SoundSwitchTest() override {
        SoundSwitch::Unbind();
        Engine::AudioDevice::SetMuted(false);
    }
    Modules::Saves::PrefsSandbox sandbox;
};

TEST_F(SoundSwitchTest, FollowsTheStoredSwitchFromStartAndOnEveryChange) {
    SoundSwitch::Bind();
    EXPECT_FALSE(Engine::AudioDevice::IsMuted()) << "sound is on by default";
    Saves::SoundSetting().SetValue(0);
    EXPECT_TRUE(Engine::AudioDevice::IsMuted());
    SoundSwitch::Bind(); // a second binding does not double the subscription
    Saves::SoundSetting().SetValue(1);
    EXPECT_FALSE(Engine::AudioDevice::IsMuted());

    Saves::SoundSetting().SetValue(0);
    SoundSwitch::Unbind();
    sandbox.Reopen();
    Engine::AudioDevice::SetMuted(false);
    SoundSwitch::Bind();
    EXPECT_TRUE(Engine::AudioDevice::IsMuted()) << "the next run starts muted";
}

} // namespace
} // namespace Tavrel
