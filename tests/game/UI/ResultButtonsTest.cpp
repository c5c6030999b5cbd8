// The result panels' buttons send their events; each click is heard from the canvas's UiSounds,
// to its end even when the click hides the button's own panel; a presentation step plays a sound
// the same way; bad wiring is named and stays silent.
#include "PanelFixture.h"
#include "PrefsSandbox.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "game/Finale/BaseWinSequence.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/UI/ButtonLose.h"
#include "game/UI/ButtonLoseBoss.h"
#include "game/UI/ButtonSound.h"
#include "game/UI/ButtonWin.h"
#include "game/UI/PlayUiSound.h"
#include "game/UI/UiSounds.h"

#include <memory>

namespace Tavrel {
namespace {

using Engine::AudioSource;
using Engine::Button;
using Engine::GameObject;
using Modules::UI::TypePanelID;

// Keeps the event names in the order they arrive instead of a count, so comparing the whole list
// catches a missing, a repeated and a wrong event at once.
class EventRecorder final : public Engine::Component {
public:
    void OnNext(const EventArg& /*data*/) { heard.emplace_back(GameEventType::TAP_TO_NEXT); }
    void OnRestart(const EventArg& /*data*/) { heard.emplace_back(GameEventType::TAP_TO_RESTART); }
    std::vector<std::string> heard;
};

class ResultButtonsTest : public PanelTesting::PanelFixture {
protected:
    // Adds the EventManager to the world before the two StartListening calls, so the subscriptions
    // have a manager behind them. Both listeners are bound to the one recorder, which lets a test
    // see the order across the two events.
    ResultButtonsTest() {
        GameObject::Create("EventManager").AddComponent<EventManager>();
        recorder = &GameObject::Create("Recorder").AddComponent<EventRecorder>();
        EventManager::StartListening(GameEventType::TAP_TO_NEXT,
                                     EventListener::Of<&EventRecorder::OnNext>(recorder));
        EventManager::StartListening(GameEventType::TAP_TO_RESTART,
                                     EventListener::Of<&EventRecorder::OnRestart>(recorder));
    }

    // Makes a child of `parent` with a clip built in memory, so no sound file is read. playOnAwake
    // is turned off so that a later IsPlaying() can be true only because something asked for the
    // sound.
    static AudioSource& Source(GameObject& parent, const char* name) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        AudioSource& source = object.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = Engine::AudioClipRef(std::make_shared<const Engine::AudioClip>(
            std::string("sfx/") + name, Engine::AudioClip::Facts{Engine::AudioFormat::Wav, 1000, 1, 500},
            std::string()));
        return source;
    }

    /// The canvas's sounds, as the main scene has them.
    UiSounds& WithSounds() {
        // The sources hang under the canvas through this holder, not under a result panel. Hiding
        // a panel therefore leaves them active, and a click can sound on after its button is gone.
        GameObject& holder = GameObject::Create("Sounds");
        holder.GetTransform().SetParent(&canvas->GetTransform());
        UiSounds& sounds = canvas->AddComponent<UiSounds>();
        sounds.SetSources(&Source(holder, "click"), &Source(holder, "coin"), &Source(holder, "cheer"));
        return sounds;
    }

    /// A button under `panel` with the control, `T` and a click sound.
    template <typename T>
    Button& ResultButton(GameObject& panel, const char* name) {
        // The Button goes on before the control and ButtonSound, the two components that work with
        // it; a ButtonSound that finds no Button logs a warning, as the 'Bare' case below shows.
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetParent(&panel.GetTransform());
        Button& button = object.AddComponent<Button>();
        object.AddComponent<T>();
        object.AddComponent<ButtonSound>();
        return button;
    }

    Modules::Saves::PrefsSandbox prefs;
    // Set in the constructor and owned by its GameObject, so tests must not delete it.
    EventRecorder* recorder = nullptr;
};

TEST_F(ResultButtonsTest, EachResultButtonSendsItsEventAndIsHeardAfterItsPanelHides) {
    struct Case {
        TypePanelID panel;
        const char* name;
        std::string event;
    };
    // Only WIN expects TAP_TO_NEXT; both losing panels share TAP_TO_RESTART, so their rows differ
    // just in the panel and the control put on the button.
    const Case cases[] = {
        {TypePanelID::WIN, "NextButton", std::string(GameEventType::TAP_TO_NEXT)},
        {TypePanelID::LOSE, "RetryButton", std::string(GameEventType::TAP_TO_RESTART)},
        {TypePanelID::LOSEBOSS, "RetryBossButton", std::string(GameEventType::TAP_TO_RESTART)},
    };
    UiSounds& sounds = WithSounds();
    Place("Start", TypePanelID::START);
    // `buttons` and `panels` are filled in the order of `cases`, so index i means the same case in
    // all three.
    std::vector<Button*> buttons;
    std::vector<GameObject*> panels;
    for (const Case& c : cases) {
        GameObject& panel = Place("Result", c.panel);
        // A template argument must be known at compile time, so the panel id picks among three
        // instantiations here. Each yields a Button pointer, which lets one loop click them all.
        buttons.push_back(c.panel == TypePanelID::WIN    ? &ResultButton<ButtonWin>(panel, c.name)
                          : c.panel == TypePanelID::LOSE ? &ResultButton<ButtonLose>(panel, c.name)
                                                         : &ResultButton<ButtonLoseBoss>(panel, c.name));
        panels.push_back(&panel);
    }
    Start(TypePanelID::START);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].event);
        Open(cases[i].panel);
        RunFrames(30);
        // Cleared right before the click, after the panel has been open for a while, so `heard`
        // holds nothing but what this click sends.
        recorder->heard.clear();
        buttons[i]->Click();
        Open(TypePanelID::START); // as the game manager answers both events
        // The checks come some frames after the panel was hidden, so a sound cut off by the hiding
        // would be noticed.
        RunFrames(3);
        EXPECT_EQ(recorder->heard, std::vector<std::string>{cases[i].event});
        EXPECT_FALSE(panels[i]->IsActiveInHierarchy()) << "the click hid its panel";
        EXPECT_TRUE(sounds.Source(UiSounds::CLICK)->IsPlaying()) << "the click still sounds";
        // Leaves time for this click to fade out, so that the next case's IsPlaying() check is not
        // met by a leftover sound.
        RunFrames(150);
    }
}

TEST_F(ResultButtonsTest, BadWiringIsNamedAndSilent) {
    Start(TypePanelID::NONE);
    {
        SCOPED_TRACE("no UiSounds beside the panel manager");
        // The canvas has no UiSounds yet, so this block must stay ahead of the AddComponent below
        // it. Play then returns false instead of failing.
        GameObject& object = GameObject::Create("Lonely");
        Button& button = object.AddComponent<Button>();
        object.AddComponent<ButtonSound>();
        RunFrames(1);
        button.Click(); // nothing to hear, nothing to break
        EXPECT_FALSE(UiSounds::Play("click"));
    }
    // SetSources is left out on purpose of this test: the name "click" is known from here on but
    // has no source behind it.
    UiSounds& sounds = canvas->AddComponent<UiSounds>();
    {
        SCOPED_TRACE("a button sound without a control");
        Engine::LogCapture log;
        GameObject::Create("Bare").AddComponent<ButtonSound>();
        RunFrames(1);
        EXPECT_TRUE(log.Contains("ButtonSound on 'Bare': no Button"));
    }
    {
        SCOPED_TRACE("unset sources and unknown names: one warning each");
        // A fresh capture, so the counts below cover this block alone. The two plays of "click"
        // must give one warning between them, while "fanfare" is reported by its own name.
        Engine::LogCapture log;
        EXPECT_FALSE(UiSounds::Play("click"));
        EXPECT_FALSE(UiSounds::Play("click"));
        EXPECT_FALSE(UiSounds::Play("fanfare"));
        EXPECT_EQ(log.Count("_click is not set"), 1);
        EXPECT_TRUE(log.Contains("no sound named 'fanfare'"));
    }
    (void)sounds;
}

TEST_F(ResultButtonsTest, APresentationStepPlaysTheCheerAndGoesOn) {
    UiSounds& sounds = WithSounds();
    GameObject& win = Place("Win", TypePanelID::WIN);
    BaseWinSequence& sequences = win.AddComponent<BaseWinSequence>();
    auto step = std::make_unique<PlayUiSound>();
    // The name is set before the step is moved into the gift sequence; after the move `step` is
    // empty and must not be used.
    step->_sound = "cheer";
    sequences.Gift().Add(std::move(step));
    Start(TypePanelID::WIN);
    RunFrames(1);
    // Starts the gift sequence that holds the step. CHEER playing while CLICK stays quiet shows
    // that the step's name chose the source.
    sequences.ToInitGift();
    RunFrames(1);
    EXPECT_TRUE(sounds.Source(UiSounds::CHEER)->IsPlaying());
    EXPECT_FALSE(sounds.Source(UiSounds::CLICK)->IsPlaying());
}

} // namespace
} // namespace Tavrel
