/*
 * Checks what sets a run going and which panel Escape leads to, from raw input to the visible
 * result. The tests build their widgets in code, run a frame so that the components start, then
 * feed touches or key states. The outcome is read from a listener that counts TAP_TO_PLAY, from
 * the recorded analytics events and from the panel manager's current id.
 */
#include "game/Flow/ButtonTapToPlay.h"

#include "PrefsSandbox.h"
#include "RecordingAnalyticsSink.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTypes.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Services/EventsAnalytics.h"
#include "game/UI/BackButton.h"
#include "game/UI/ContinueToWinButton.h"
#include "game/UI/DialogEscape.h"
#include "game/UI/Panel.h"
#include "game/UI/UI.h"

namespace Tavrel {
namespace {

using Modules::UI::TypePanelID;

class TapCounter final : public Engine::Component {
public:
    void OnTap(const EventArg& /*data*/) { ++taps; }
    int taps = 0;
};

// The start panel's tap area and the dialogs' buttons, driven by touches and keys through Input.
class ButtonTapToPlayTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The event manager is created first, so that it exists when the counter registers at the
        // end of this method.
        Engine::GameObject::Create("EventManager").AddComponent<EventManager>();
        Engine::GameObject::Create("Analytics").AddComponent<Analytics::EventsAnalytics>();
        counter = &Engine::GameObject::Create("Counter").AddComponent<TapCounter>();
        EventManager::StartListening(GameEventType::TAP_TO_PLAY,
                                     EventListener::Of<&TapCounter::OnTap>(counter));
    }

    Modules::Saves::PrefsSandbox prefs;
    RecordingAnalyticsSink sink;
    TapCounter* counter = nullptr;
};

TEST_F(ButtonTapToPlayTest, TheRunStartsOnThePressNotTheRelease) {
    Engine::RectTransform& area = Node("PlayArea", 0, 0, 1080, 1920);
    area.GetGameObject().AddComponent<Engine::UiImage>();
    // With this trigger on the object the press itself starts the run; the next test leaves it out
    // and gets the start on release.
    area.GetGameObject().AddComponent<Engine::PointerDownTrigger>();
    area.GetGameObject().AddComponent<ButtonTapToPlay>();
    RunFrames(1);

    Touch(Engine::TouchPhase::Began, {540, 900});
    EXPECT_EQ(counter->taps, 1);
    // Ends the test on a wrong count, since events[0] is read next and must exist.
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].id, Analytics::EventsAnalytics::LEVEL_START)
        << "the analytics event comes first";
    Touch(Engine::TouchPhase::Moved, {700, 900}); // a drag that follows changes nothing
    Touch(Engine::TouchPhase::Ended, {700, 900});
    EXPECT_EQ(counter->taps, 1);
}

TEST_F(ButtonTapToPlayTest, WithoutAPressTriggerAClickStartsTheRun) {
    Engine::Button& button = ButtonNode("Play", 0, 0, 400, 200);
    button.GetGameObject().AddComponent<ButtonTapToPlay>();
    RunFrames(1);
    Touch(Engine::TouchPhase::Began, {200, 100});
    // A click is complete once the finger lifts, so the press alone must not count.
    EXPECT_EQ(counter->taps, 0);
    Touch(Engine::TouchPhase::Ended, {200, 100});
    EXPECT_EQ(counter->taps, 1);
}

TEST_F(ButtonTapToPlayTest, EscapeWorksTheOpenDialogsButtonAndNothingElse) {
    Engine::GameObject& root = canvas->GetGameObject();
    // The canvas stays inactive while it is put together, so that the UI component wakes with its
    // panel list and initial id already set.
    root.SetActive(false);
    Modules::UI::UI& ui = root.AddComponent<Modules::UI::UI>();
    struct Made {
        TypePanelID id;
        Engine::GameObject* panel;
    };
    // Filled in the order of the ids in the loop; the indices below depend on it, 2 being PRISE
    // and 3 being RATEUS.
    std::vector<Made> panels;
    for (const TypePanelID id :
         {TypePanelID::START, TypePanelID::WIN, TypePanelID::PRISE, TypePanelID::RATEUS}) {
        Engine::RectTransform& rect = Node("Panel", 0, 0, 1080, 1920);
        rect.GetGameObject().SetActive(false);
        rect.GetGameObject().AddComponent<Modules::UI::Panel>().SetPanelID(id);
        ui.CanvasPanels().emplace_back(rect.GetGameObject());
        panels.push_back({id, &rect.GetGameObject()});
    }
    // The dialogs: a button each, and Escape bound to it.
    Engine::Button& later = ButtonNode("Later", 100, 100, 300, 150, &panels[3].panel->GetTransform());
    later.GetGameObject().AddComponent<Modules::UI::BackButton>();
    panels[3].panel->AddComponent<Modules::UI::DialogEscape>().SetButton(&later);
    Engine::Button& next = ButtonNode("Continue", 100, 100, 300, 150, &panels[2].panel->GetTransform());
    next.GetGameObject().AddComponent<Modules::UI::ContinueToWinButton>();
    panels[2].panel->AddComponent<Modules::UI::DialogEscape>().SetButton(&next);
    ui.SetInitPanelId(static_cast<int>(TypePanelID::START));
    root.SetActive(true);
    RunFrames(1);

    auto escape = [this] {
        // Press and release get a frame apiece, so that the next call is seen as a new press and
        // not as a key still held.
        Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
        RunFrames(1);
        Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
        RunFrames(1);
    };
    escape();
    EXPECT_EQ(ui.CurrentPanelId(), static_cast<int>(TypePanelID::START)) << "no dialog: Escape does nothing";

    ui.Open(TypePanelID::RATEUS);
    RunFrames(1);
    escape();
    EXPECT_EQ(ui.CurrentPanelId(), static_cast<int>(TypePanelID::START)) << "the rating dialog goes back";

    ui.Open(TypePanelID::PRISE);
    RunFrames(1);
    escape();
    EXPECT_EQ(ui.CurrentPanelId(), static_cast<int>(TypePanelID::WIN))
        << "the prize screen goes on to the win panel";
    // WIN has no DialogEscape, so a second Escape must not lead back to the prize screen.
    escape();
    EXPECT_EQ(ui.CurrentPanelId(), static_cast<int>(TypePanelID::WIN));
}

} // namespace
} // namespace Tavrel
