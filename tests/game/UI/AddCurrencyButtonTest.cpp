// The store's coins-for-a-video button: at once without a facade or with the developer flag, else
// through a rewarded video at "STORE" that must complete; a reward that comes after the button is
// gone pays what was asked for and touches nothing of it.
#include "PrefsSandbox.h"
#include "RecordingAdvertising.h"
#include "RecordingAnalyticsSink.h"
#include "WorldFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/Economy/IRewardedAdsAbilityControl.h"
#include "game/Foundation/Saves.h"
#include "game/Services/EventsAnalytics.h"
#include "game/Store/StoreEvents.h"
#include "game/UI/AddCurrencyButton.h"

namespace Modules::UI {
namespace {

using Engine::GameObject;

// Sits on the button's own object without being handed to the button, so a count of 1 also shows
// that the button found it there by itself. Where coins are granted at once the count stays 0; a
// tap that leads to a video makes it 1, whether or not that video completes.
class GuardProbe final : public Engine::Component, public Tavrel::IRewardedAdsAbilityControl {
public:
    void OnClick() override { ++clicks; }
    int clicks = 0;
};

class AddCurrencyButtonTest : public TestSupport::WorldFixture {
protected:
    AddCurrencyButtonTest() {
        GameObject::Create("Analytics").AddComponent<Tavrel::Analytics::EventsAnalytics>();
        // The address of the counter serves as the listener's tag. The destructor can then name
        // the same listener with an empty callable, because it has no copy of this lambda to pass.
        Store::StoreEvents::OnShowRewarded().Add(
            Engine::Listener<>::Tagged(nullptr, &shown, [this] { ++shown; }));
        Store::StoreEvents::OnRewardedComplete().Add(
            Engine::Listener<>::Tagged(nullptr, &completed, [this] { ++completed; }));
    }
    // Both events are reached through static accessors and outlast the fixture, while the
    // listeners hold `this`. Left registered, they would write into a destroyed fixture when a
    // later test raises the events.
    ~AddCurrencyButtonTest() override {
        Store::StoreEvents::OnShowRewarded().Remove(Engine::Listener<>::Tagged(nullptr, &shown, {}));
        Store::StoreEvents::OnRewardedComplete().Remove(Engine::Listener<>::Tagged(nullptr, &completed, {}));
    }

    /// A store card holding the button (amount 50, its label, a guard).
    AddCurrencyButton& MakeButton(GameObject*& card) {
        card = &GameObject::Create("StoreCard");
        GameObject& object = GameObject::Create("CoinsButton");
        object.GetTransform().SetParent(&card->GetTransform());
        // Kept inactive until the guard, the label, the amount and the label reference are in
        // place, so the button wakes fully wired. Callers rely on this: the label must read "+50"
        // as soon as this method returns.
        object.SetActive(false);
        guard = &object.AddComponent<GuardProbe>();
        label = &object.AddComponent<Engine::Text>();
        AddCurrencyButton& button = object.AddComponent<AddCurrencyButton>();
        button.SetSoftCurrencyAmount(50);
        button.SetText(label);
        object.SetActive(true);
        return button;
    }

    // Counts the completed-reward events whose first parameter is the string "shop_coins". The id
    // is compared first, so an event of another kind is not unpacked; a matching event without
    // parameters, or with a first one that is not a string, throws and fails the test.
    int RewardsSent() const {
        int sent = 0;
        for (const RecordedAnalyticsEvent& event : sink.events) {
            sent += event.id == "complete_show_rewarded" &&
                            std::get<std::string>(event.parameters.at(0).second) == "shop_coins"
                        ? 1
                        : 0;
        }
        return sent;
    }

    Modules::Saves::PrefsSandbox prefs;
    RecordingAnalyticsSink sink;
    GuardProbe* guard = nullptr;
    Engine::Text* label = nullptr;
    int shown = 0;
    int completed = 0;
};

TEST_F(AddCurrencyButtonTest, GrantsAtOnceOrThroughACompletedVideo) {
    struct Case {
        const char* name;
        bool facade;
        bool force;
        bool videoCompletes;
        int granted;
        std::vector<std::string> adCalls;
        int guardClicks;
    };
    // The second row has a facade and still expects no ad call, so the flag wins over the facade.
    // The last row separates showing from paying: the video is requested and the guard clicked,
    // but the balance stays at 100.
    const Case cases[] = {
        {"no facade", false, false, true, 50, {}, 0},
        {"developer flag", true, true, true, 50, {}, 0},
        {"completed video", true, false, true, 50, {"ShowRewardedVideo:STORE"}, 1},
        {"video not completed", true, false, false, 0, {"ShowRewardedVideo:STORE"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAdvertising* ads = nullptr;
        if (c.facade) {
            ads = &GameObject::Create("Ads").AddComponent<RecordingAdvertising>();
            ads->grantReward = c.videoCompletes;
        }
        // Saved values, recorded events and counters carry over from the previous row, so they are
        // set again here. With the balance back at 100, a granting row must end at 150.
        Modules::Saves::Saves::ForceRewardedAds().SetValue(c.force ? 1 : 0);
        Modules::Saves::Saves::SoftCurrency().SetValue(100);
        sink.events.clear();
        shown = completed = 0;
        GameObject* card = nullptr;
        AddCurrencyButton& button = MakeButton(card);
        EXPECT_EQ(label->GetText(), "+50");

        button.OnClicked();
        EXPECT_EQ(Modules::Saves::Saves::SoftCurrency().Value(), 100 + c.granted);
        EXPECT_EQ(ads != nullptr ? ads->calls : std::vector<std::string>{}, c.adCalls);
        EXPECT_EQ(guard->clicks, c.guardClicks);
        // A requested video counts as shown even when it is not completed, so this follows the ad
        // calls and not the coins granted.
        EXPECT_EQ(shown, c.adCalls.empty() ? 0 : 1);
        // Completion goes with the grant, not with the video: the two rows that pay at once also
        // raise the event and send the analytics record.
        EXPECT_EQ(completed, c.granted > 0 ? 1 : 0);
        EXPECT_EQ(RewardsSent(), c.granted > 0 ? 1 : 0);

        // Destroying the card takes the button with it, and the facade goes too. Otherwise the
        // next row would run with two buttons and a leftover facade beside its own.
        Engine::Object::DestroyImmediate(card);
        if (ads != nullptr) {
            Engine::Object::DestroyImmediate(&ads->GetGameObject());
        }
        RunFrames(1);
    }
}

TEST_F(AddCurrencyButtonTest, ARewardAfterTheButtonIsGonePaysWhatWasAskedFor) {
    RecordingAdvertising& ads = GameObject::Create("Ads").AddComponent<RecordingAdvertising>();
    // The facade now keeps the reward callback in heldRewards, which lets the test destroy the
    // button between the tap and the payment.
    ads.holdRewards = true;
    Modules::Saves::Saves::SoftCurrency().SetValue(100);
    GameObject* card = nullptr;
    AddCurrencyButton& button = MakeButton(card);
    button.OnClicked();
    button.SetSoftCurrencyAmount(500); // the store changed its offer while the video played
    Engine::Object::DestroyImmediate(card);
    RunFrames(1);
    // Stops the test if no callback was kept or there is more than one; front() on an empty vector
    // would be undefined behaviour.
    ASSERT_EQ(ads.heldRewards.size(), 1u);
    ads.heldRewards.front()();
    // 100 + 50, the amount at the time of the tap. Reading the changed offer would give 600.
    EXPECT_EQ(Modules::Saves::Saves::SoftCurrency().Value(), 150);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(RewardsSent(), 1);
}

TEST_F(AddCurrencyButtonTest, WithoutALabelItStillGrants) {
    GameObject& object = GameObject::Create("CoinsButton");
    object.SetActive(false);
    AddCurrencyButton& button = object.AddComponent<AddCurrencyButton>();
    button.SetSoftCurrencyAmount(30);
    // Capturing starts before activation because the missing label is reported when the button
    // wakes.
    Engine::LogCapture log;
    object.SetActive(true);
    EXPECT_TRUE(log.Contains("AddCurrencyButton on 'CoinsButton': _text is not set"));
    Modules::Saves::Saves::SoftCurrency().SetValue(0);
    // No facade exists in this test, so the tap pays at once and the balance goes from 0 to 30.
    button.OnClicked();
    EXPECT_EQ(Modules::Saves::Saves::SoftCurrency().Value(), 30);
}

} // namespace
} // namespace Modules::UI
