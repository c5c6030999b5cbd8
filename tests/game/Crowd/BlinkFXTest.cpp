/*
 * Checks that raising the start-units upgrade activates the player's flash object, and that the
 * blink value is published as a global shader setting.
 */
#include "CrowdControlFixture.h"

#include "engine/render/RenderSettings.h"
#include "game/Crowd/BlinkFX.h"
#include "game/Crowd/PlayerBlinkFX.h"
#include "game/Foundation/Saves.h"

#include <gtest/gtest.h>

namespace Tavrel::Testing {
namespace {

class BlinkFXTest : public CrowdControlFixture {
protected:
    // The global float is static state that would otherwise carry over into later tests.
    void TearDown() override { Engine::RenderSettings::Reset(); }
};

TEST_F(BlinkFXTest, BuyingStartUnitsFlashesThePlayersCrowdWhileEnabled) {
    Engine::GameObject& flash = Engine::GameObject::Create("Flash");
    flash.SetActive(false);
    PlayerBlinkFX& blink = Engine::GameObject::Create("Player").AddComponent<PlayerBlinkFX>();
    blink.SetBlickFX(&flash);
    Modules::Saves::PrefsInt& upgrade = Modules::Saves::Saves::LevelUpgradeHumans();

    // The disabled case comes first, because once the flash is active a missed reaction could not
    // be told from a real one.
    blink.SetEnabled(false);
    upgrade.SetValue(upgrade.Value() + 1);
    EXPECT_FALSE(flash.IsActiveSelf());

    blink.SetEnabled(true);
    upgrade.SetValue(upgrade.Value() + 1);
    EXPECT_TRUE(flash.IsActiveSelf());
}

TEST_F(BlinkFXTest, TheAnimatedValueReachesEveryMaterialEachFrame) {
    BlinkFX& blink = Engine::GameObject::Create("Blink").AddComponent<BlinkFX>();
    blink.blinkFX = 0.4f;
    Frame();
    EXPECT_FLOAT_EQ(Engine::RenderSettings::GetGlobalFloat(BlinkFX::BLINK_FX), 0.4f);
    // A second value, zero, shows that the setting is written again on later frames and that zero
    // is not skipped.
    blink.blinkFX = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(Engine::RenderSettings::GetGlobalFloat(BlinkFX::BLINK_FX), 0.0f);
}

} // namespace
} // namespace Tavrel::Testing
