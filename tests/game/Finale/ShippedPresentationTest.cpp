// The shipped presentation data: the win panel fades in each time it opens, and the coin burst
// carries the flight aimed at its own particles and plays when the level has no coin counter.
#include "TrackFixture.h"

#include "engine/core/Instantiator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTypes.h"
#include "game/Economy/WinGiftPanel.h"
#include "game/Finale/BaseWinSequence.h"
#include "game/Finale/ParticleSystemGoal_FX.h"
#include "game/UI/DataProvider.h"

namespace ShippedPresentationTesting {

class ShippedPresentationTest : public TestSupport::TrackFixture {
protected:
    static void SetUpTestSuite() {
        Engine::RegisterUiTypes();
        Engine::RegisterTextTypes();
    }
};

TEST_F(ShippedPresentationTest, TheWinPanelFadesInEachTimeItOpens) {
    Engine::GameObject& panel = Engine::Instantiator::Instantiate(Shipped("template:ui/panel_win"));
    auto* group = panel.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(panel.GetComponent<Tavrel::BaseWinSequence>(), nullptr);
    auto* win = panel.GetComponent<Tavrel::WinGiftPanel>();
    ASSERT_NE(win, nullptr);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panel.SetActive(true); // as the panel manager opens it: active, then its data
        win->SetData(Modules::UI::DataProvider(true));
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
        RunFrames(8);
        EXPECT_GT(group->alpha, 0.2f);
        EXPECT_LT(group->alpha, 0.8f);
        RunFrames(20); // past its 0.35 s
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        panel.SetActive(false);
    }
}

TEST_F(ShippedPresentationTest, TheCoinBurstFliesItsOwnCoinsAndPlaysWithoutACoinCounter) {
    Engine::GameObject& burst = Engine::Instantiator::Instantiate(Shipped("template:fx/coin_burst"));
    auto* system = burst.GetComponent<Engine::ParticleSystem>();
    auto* goal = burst.GetComponent<Tavrel::ParticleSystemGoal_FX>();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->particleSystem1.Get(), system);
    EXPECT_NE(goal->vibration.Get(), nullptr);
    RunFrames(30);
    EXPECT_FALSE(goal->GetTarget().icon) << "the level has no coin counter yet";
    EXPECT_GE(system->ParticleCount(), 30) << "the burst plays";
    EXPECT_LE(system->ParticleCount(), Tavrel::CoinFlight::BUFFER_SIZE)
        << "every coin is one the flight reads";
}

} // namespace ShippedPresentationTesting
