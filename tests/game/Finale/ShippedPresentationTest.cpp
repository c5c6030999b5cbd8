// The shipped presentation data: the win panel plays its moment each time it opens, and the coin burst
// carries the flight aimed at its own particles and plays when the level has no coin counter.
#include "TrackFixture.h"

#include "engine/core/Instantiator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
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

// The win's moment, as the panel plays its disable and gift lists on opening: hidden in the frame it opens,
// the card fades in and pops, confetti and the coin burst start, and NEXT comes in only after the balance has
// counted (0.7 + 0.8 s). Opened again, it plays again from the start.
TEST_F(ShippedPresentationTest, TheWinPanelPlaysItsMomentEachTimeItOpens) {
    Engine::GameObject& panel = Engine::Instantiator::Instantiate(Shipped("template:ui/panel_win"));
    auto* group = panel.GetComponent<Engine::CanvasGroup>();
    auto* sequence = panel.GetComponent<Tavrel::BaseWinSequence>();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(sequence, nullptr);
    auto* win = panel.GetComponent<Tavrel::WinGiftPanel>();
    ASSERT_NE(win, nullptr);
    const auto find = [&panel](std::string_view path) {
        Engine::Transform* found = panel.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? &found->GetGameObject() : &panel;
    };
    Engine::GameObject* next = find("Safe/Inset/NextButton");
    Engine::GameObject* confetti = find("Confetti");
    Engine::GameObject* burst = find("Safe/Inset/Effects/CoinSpot/CoinBurst");
    auto* card = find("Safe/Inset/Card")->GetComponent<Engine::RectTransform>();
    ASSERT_NE(card, nullptr);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panel.SetActive(true); // as the panel manager opens it: active, then its data
        win->SetData(Modules::UI::DataProvider(true));
        EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "nothing shows before the moment starts";
        EXPECT_FALSE(next->IsActiveSelf());
        EXPECT_FALSE(confetti->IsActiveSelf());
        RunFrames(45); // 0.75 s: faded in, the effects started, popped
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_FLOAT_EQ(card->GetScale().x, 1.0f);
        EXPECT_TRUE(confetti->IsActiveSelf());
        EXPECT_TRUE(burst->IsActiveSelf());
        EXPECT_FALSE(next->IsActiveSelf()) << "NEXT waits for the count";
        RunFrames(60); // 1.75 s
        EXPECT_TRUE(next->IsActiveSelf());
        panel.SetActive(false);
    }
}

// A panel whose presentation is broken off (a designer removed it) still lets the player go on.
TEST_F(ShippedPresentationTest, TheWinPanelOffersNextWithoutItsPresentation) {
    Engine::GameObject& panel = Engine::Instantiator::Instantiate(Shipped("template:ui/panel_win"));
    auto* win = panel.GetComponent<Tavrel::WinGiftPanel>();
    ASSERT_NE(win, nullptr);
    Engine::Object::DestroyImmediate(panel.GetComponent<Tavrel::BaseWinSequence>());
    Engine::Transform* next = panel.GetTransform().Find("Safe/Inset/NextButton");
    ASSERT_NE(next, nullptr);
    panel.SetActive(true);
    win->SetData(Modules::UI::DataProvider(true));
    RunFrames(3);
    EXPECT_TRUE(next->GetGameObject().IsActiveInHierarchy());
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
