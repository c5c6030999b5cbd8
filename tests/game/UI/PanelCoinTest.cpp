// The coin balances: the panel's counting balance (what a spend and a gain do to the count's
// start, the wait and the count, hiding mid-count, the panel opened last), the in-play counter's
// icon scale and the level's coins.
#include "PrefsSandbox.h"
#include "WorldFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/Saves.h"
#include "game/UI/CoinsCounter.h"
#include "game/UI/MoneyEarned.h"
#include "game/UI/PanelCoin.h"
#include "game/UI/ParticleSystemGoal_FX.h"

#include <climits>
#include <cmath>

namespace Tavrel {
namespace {

using Engine::GameObject;
using Modules::Saves::Saves;

class CoinBalanceTest : public TestSupport::WorldFixture {
protected:
    // Plain pointers into the world's objects: once the object is destroyed, none of them may be
    // used.
    struct Made {
        GameObject* object = nullptr;
        PanelCoin* panel = nullptr;
        Engine::Text* label = nullptr;
        Engine::Transform* icon = nullptr;
    };

    /// A coin panel with its label and icon, woken (active) unless `active` is false.
    static Made MakePanel(const char* name = "PanelCoin", bool active = true) {
        Made made;
        made.object = &GameObject::Create(name);
        // Inactive while its parts are attached, so that the panel wakes with its label and icon
        // already set.
        made.object->SetActive(false);
        made.label = &GameObject::Create("Text").AddComponent<Engine::Text>();
        made.label->GetTransform().SetParent(&made.object->GetTransform());
        made.icon = &GameObject::Create("Coin").GetTransform();
        made.icon->SetParent(&made.object->GetTransform());
        made.panel = &made.object->AddComponent<PanelCoin>();
        made.panel->SetReferences(made.label, made.icon);
        made.object->SetActive(active);
        return made;
    }

    static int Shown(const Engine::Text& label) { return std::stoi(label.GetText()); }

    /// Frames needed for `seconds` of game time at the fixture's frame time.
    int FramesFor(double seconds) const { return static_cast<int>(std::ceil(seconds / frameTime)); }

    Modules::Saves::PrefsSandbox prefs;
};

TEST(PanelCoinCount, TheTruncatedLerpHoldsForAnyTwoBalances) {
    struct Case {
        int32_t from, to;
        float t;
        int32_t shown;
    };
    // The result is from + (to - from) * t, cut toward zero. For the whole int32 range at 0.5 that
    // is -2147483648 + 4294967295 * 0.5 = -0.5, shown as 0. INT32_MAX - 1 at 0 must come back
    // exactly, which a float cannot hold, and an unclamped t of 2 would turn 100 to 350 into 600.
    const Case cases[] = {
        {10, 20, 0.55f, 15},             // 15.5 truncated
        {20, 10, 0.55f, 14},             // 14.5 truncated
        {-10, -5, 0.5f, -7},             // toward zero, not down
        {0, INT32_MAX, 1.0f, INT32_MAX}, // no overflow at the end
        {INT32_MIN, INT32_MAX, 0.5f, 0}, // the difference needs 33 bits
        {INT32_MAX - 1, INT32_MAX, 0.0f, INT32_MAX - 1},
        {100, 350, 2.0f, 350}, // never past the target
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelCoin::CountValue(c.from, c.to, c.t), c.shown)
            << c.from << " → " << c.to << " at " << c.t;
    }
}

TEST_F(CoinBalanceTest, AGainWhileShownCountsUpFromTheOldBalanceAfterTheWaitWithinTheCount) {
    Saves::SoftCurrency().SetValue(100);
    const Made made = MakePanel();
    EXPECT_EQ(made.label->GetText(), "100");

    // The label follows the balance at once, while the count's start stays at 100 so that the
    // later count has 250 to run through.
    Saves::SoftCurrency().SetValue(350);
    EXPECT_EQ(made.label->GetText(), "350") << "a change shows at once";
    EXPECT_EQ(made.panel->PrevValue(), 100) << "a gain keeps the count's start";

    made.panel->PlayAnimationCounter();
    EXPECT_EQ(made.label->GetText(), "100");
    // Two frames short of the wait, so that rounding in the frame count cannot carry the check
    // into the count itself.
    RunFrames(FramesFor(PanelCoin::TIME_DELAY) - 2);
    EXPECT_EQ(made.label->GetText(), "100") << "still waiting";

    std::vector<int> seen;
    // Two of the four extra frames make up for those left out of the wait; the other two leave
    // room for the count to finish.
    const int countFrames = FramesFor(PanelCoin::TIME_DURATION_COUNT) + 4;
    for (int i = 0; i < countFrames; ++i) {
        RunFrames(1);
        seen.push_back(Shown(*made.label));
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // A jump straight to 350 would pass the order check above, so more than 30 frames must show a
    // value strictly between the two balances.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int v) { return v > 100 && v < 350; }), 30)
        << "counted frame by frame";
    EXPECT_EQ(seen.back(), 350);
    EXPECT_FALSE(made.panel->IsCounting());
    EXPECT_EQ(made.panel->PrevValue(), 350);
}

TEST_F(CoinBalanceTest, ASpendLowersTheCountsStartAndEndsARunningCountOnTheBalance) {
    Saves::SoftCurrency().SetValue(100);
    const Made made = MakePanel();
    // A spend pulls the start down with the balance; left at 100, the next count would begin above
    // what is owned.
    Saves::SoftCurrency().SetValue(40);
    EXPECT_EQ(made.label->GetText(), "40");
    EXPECT_EQ(made.panel->PrevValue(), 40);

    // A gain counted, then a spend in the middle of the count: the label ends on the balance.
    Saves::SoftCurrency().SetValue(300);
    made.panel->PlayAnimationCounter();
    // Lands half-way through the count from 40 to 300; the assertion makes sure that the spend
    // below really interrupts a running count.
    RunFrames(FramesFor(PanelCoin::TIME_DELAY + PanelCoin::TIME_DURATION_COUNT * 0.5));
    ASSERT_TRUE(made.panel->IsCounting());
    Saves::SoftCurrency().SetValue(250);
    EXPECT_EQ(made.label->GetText(), "250");
    RunFrames(FramesFor(1.0));
    EXPECT_EQ(made.label->GetText(), "250");
    EXPECT_EQ(made.panel->PrevValue(), 250);
}

TEST_F(CoinBalanceTest, HidingMidCountSettlesAndADisabledPanelDoesNotCount) {
    Saves::SoftCurrency().SetValue(10);
    const Made made = MakePanel();
    Saves::SoftCurrency().SetValue(1000);
    made.panel->PlayAnimationCounter();
    RunFrames(FramesFor(PanelCoin::TIME_DELAY + 0.3));
    ASSERT_TRUE(made.panel->IsCounting());

    // The component alone is disabled: its object stays active, so only the hide stops the count.
    made.panel->SetEnabled(false);
    // Hiding settles at once, with no frame in between: the count is over, and both the label and
    // the start stand on 1000.
    EXPECT_FALSE(made.panel->IsCounting());
    EXPECT_EQ(made.label->GetText(), "1000");
    EXPECT_EQ(made.panel->PrevValue(), 1000);
    RunFrames(FramesFor(1.0));
    EXPECT_EQ(made.label->GetText(), "1000");

    Saves::SoftCurrency().SetValue(1500);
    // Playing while disabled must not put the label back to an older balance, as nothing would
    // then count it up again.
    made.panel->PlayAnimationCounter();
    EXPECT_FALSE(made.panel->IsCounting()) << "disabled: nothing to play";
    EXPECT_EQ(made.label->GetText(), "1500");

    // A gain while hidden is counted at the next showing's count; the stop operation ends it
    // where it stands.
    made.panel->SetEnabled(true);
    made.object->SetActive(false);
    Saves::SoftCurrency().SetValue(1700);
    made.object->SetActive(true);
    EXPECT_EQ(made.label->GetText(), "1700");
    made.panel->PlayAnimationCounter();
    // The start is 1500, the balance before the gain made while hidden; the earlier step from 1000
    // to 1500 is no longer part of the count.
    EXPECT_EQ(made.label->GetText(), "1500");
    RunFrames(FramesFor(PanelCoin::TIME_DELAY + 0.4));
    ASSERT_TRUE(made.panel->IsCounting());
    made.panel->StopCount();
    // Unlike hiding, StopCount leaves the label on the value reached, so the text is taken here
    // and compared after ten more frames.
    const std::string stopped = made.label->GetText();
    RunFrames(10);
    EXPECT_FALSE(made.panel->IsCounting());
    EXPECT_EQ(made.label->GetText(), stopped);
}

TEST_F(CoinBalanceTest, TheLastOpenedPanelIsTheCoinFlightsTargetUntilItIsDestroyed) {
    // This is read through the class and not through a panel, so it also needs nothing left over
    // from an earlier test.
    EXPECT_EQ(PanelCoin::PanelCoinLastOpen(), nullptr);
    const Made first = MakePanel("First");
    const Made second = MakePanel("Second");
    EXPECT_EQ(PanelCoin::PanelCoinLastOpen(), second.panel);
    second.object->SetActive(false);
    EXPECT_EQ(PanelCoin::PanelCoinLastOpen(), second.panel) << "still the last opened when hidden";

    GameObject& burst = GameObject::Create("Burst");
    auto& goal = burst.AddComponent<Modules::UI::ParticleSystemGoal_FX>();
    // The burst finds its target through the last opened panel: the second one's icon, though that
    // panel is hidden by now.
    EXPECT_EQ(goal.GetTarget(), second.icon);

    GameObject::DestroyImmediate(second.object);
    EXPECT_EQ(PanelCoin::PanelCoinLastOpen(), nullptr) << "a destroyed panel reads as none, not the first";
    // Switched off and on so that the burst looks its target up anew; with no last opened panel it
    // ends up with none.
    burst.SetActive(false);
    burst.SetActive(true);
    EXPECT_EQ(goal.GetTarget(), nullptr);
    // A destroyed panel no longer hears the balance.
    Saves::SoftCurrency().SetValue(5);
    EXPECT_EQ(first.label->GetText(), "5");
}

TEST_F(CoinBalanceTest, TheCounterShowsTheBalanceAndPutsItsIconBackOnEnableAndDisable) {
    Saves::SoftCurrency().SetValue(12);
    GameObject& object = GameObject::Create("CoinsCounter");
    object.SetActive(false);
    auto& label = GameObject::Create("Text").AddComponent<Engine::Text>();
    Engine::Transform& icon = GameObject::Create("Coin").GetTransform();
    icon.SetLocalScale(Engine::Vector3(0.8f));
    auto& counter = object.AddComponent<CoinsCounter>();
    counter.SetReferences(&label, &icon);
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), "12");
    EXPECT_EQ(counter.DefaultLocalScale(), Engine::Vector3(0.8f));
    Saves::SoftCurrency().SetValue(40);
    EXPECT_EQ(label.GetText(), "40");

    // Hiding comes first because the object is active. The scale is spoiled before both steps, so
    // each must restore 0.8 by itself.
    for (const bool show : {false, true}) {
        icon.SetLocalScale(Engine::Vector3(1.36f)); // a punch cut short
        object.SetActive(show);
        EXPECT_EQ(icon.GetLocalScale(), Engine::Vector3(0.8f));
    }

    // Without its label or icon it logs and keeps going.
    Engine::LogCapture log;
    GameObject& bare = GameObject::Create("Bare");
    bare.SetActive(false);
    bare.AddComponent<CoinsCounter>();
    bare.SetActive(true);
    bare.SetActive(false);
    Saves::SoftCurrency().SetValue(41);
    EXPECT_TRUE(log.Contains("text"));
}

TEST_F(CoinBalanceTest, TheLevelsCoinsAreWrittenWhenShown) {
    GameManager::SetCashCouins(35);
    GameObject& object = GameObject::Create("MoneyEarned");
    object.SetActive(false);
    auto& label = GameObject::Create("Text").AddComponent<Engine::Text>();
    auto& earned = object.AddComponent<MoneyEarned>();
    earned.SetLabel(&label);
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), "35");
    // Changed while shown, then checked after a new showing; zero must be written as 0 and not
    // leave the old 35.
    GameManager::SetCashCouins(0);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), "0");

    Engine::LogCapture log;
    // Added to an active object, the component wakes at once with no label, and logs that a single
    // time.
    GameObject::Create("Bare").AddComponent<MoneyEarned>();
    EXPECT_EQ(log.Count("_textCoins"), 1);
}

} // namespace
} // namespace Tavrel
