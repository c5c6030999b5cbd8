/*
 * Drives a hand-built pause menu by clicking its buttons, opening panels and sending application
 * pauses, and checks when game time stands still. The fixture builds the menu's tree under a given
 * parent and wires its references, using the canvas and panel manager of its base. One test takes
 * menu and application pause through every order of four steps; the other puts the menu inside the
 * gameplay panel and follows the settings, the sound label and the closing. Both pauses act on one
 * shared time state, which is released when a test ends.
 */
#include "game/UI/PauseMenu.h"
#include "PanelFixture.h"
#include "PrefsSandbox.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/UI/ResumeOverlay.h"

#include <algorithm>
#include <array>

namespace {

using Modules::Saves::Saves;
using PanelTesting::TypePanelID;

class PauseMenuTest : public PanelTesting::PanelFixture {
protected:
    // The pause state is static and outlives the world, so a test that stops half-way would hand a
    // paused clock to the next one.
    ~PauseMenuTest() override { Engine::Time::SetPaused(false); }

    Engine::GameObject& Child(const char* name, Engine::Transform& parent) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetParent(&parent, false);
        object.AddComponent<Engine::RectTransform>();
        return object;
    }
    Engine::Button& ButtonUnder(const char* name, Engine::Transform& parent) {
        Engine::GameObject& object = Child(name, parent);
        object.AddComponent<Engine::UiImage>();
        return object.AddComponent<Engine::Button>();
    }

    // The menu under `parent`: the pause button, and a card with resume and the two toggles.
    Tavrel::PauseMenu& Menu(Engine::Transform& parent) {
        Engine::GameObject& root = Child("Pause", parent);
        pauseButton = &ButtonUnder("PauseButton", root.GetTransform());
        Engine::GameObject& card = Child("Card", root.GetTransform());
        auto& menu = root.AddComponent<Tavrel::PauseMenu>();
        // Wired after the component is added, so the tests run frames between building the menu
        // and the first click.
        menu._pauseButton = Engine::Ref<Engine::Button>(*pauseButton);
        menu._card = Engine::Ref<Engine::GameObject>(card);
        menu._resumeButton = Engine::Ref<Engine::Button>(ButtonUnder("Resume", card.GetTransform()));
        Engine::Button& sound = ButtonUnder("Sound", card.GetTransform());
        menu._soundButton = Engine::Ref<Engine::Button>(sound);
        menu._soundLabel =
            Engine::Ref<Engine::Text>(Child("Label", sound.GetTransform()).AddComponent<Engine::Text>());
        // Built without a text child, unlike the sound toggle, so the test checks this one through
        // the saved setting alone.
        menu._vibrationButton = Engine::Ref<Engine::Button>(ButtonUnder("Vibration", card.GetTransform()));
        return menu;
    }

    Modules::Saves::PrefsSandbox prefs;
    Engine::Button* pauseButton = nullptr;
};

TEST_F(PauseMenuTest, MenuAndApplicationPauseInAnyOrderRunTimeExactlyWhenNeitherHolds) {
    Start(TypePanelID::NONE);
    Tavrel::PauseMenu& menu = Menu(canvas->GetTransform());
    Engine::GameObject& away = Engine::GameObject::Create("Resume");
    away.AddComponent<Modules::UI::ResumeOverlay>(); // no run on top: it lets go when the app is back
    RunFrames(1);

    // o: the pause button, c: resume, p: the application goes away, r: it comes back.
    std::array<char, 4> steps{'c', 'o', 'p', 'r'};
    // The steps start in ascending order, which next_permutation needs to go through all 24
    // orders. In opcr, for one, time stops at o, stays stopped at p and at c, because the
    // application is still away, and runs again at r.
    do {
        bool open = false;
        bool gone = false;
        for (const char step : steps) {
            switch (step) {
            case 'o':
                pauseButton->Click();
                open = true;
                break;
            case 'c':
                menu._resumeButton->Click();
                open = false;
                break;
            case 'p':
                world.SendApplicationPause(true);
                gone = true;
                break;
            default:
                world.SendApplicationPause(false);
                gone = false;
                break;
            }
            // DeltaTime belongs to the last frame, so one must run before it can show the step's
            // effect.
            RunFrames(1);
            const std::string order(steps.begin(), steps.end());
            EXPECT_EQ(menu.IsOpen(), open) << order << " at " << step;
            EXPECT_EQ(Engine::Time::IsPaused(), open || gone) << order << " at " << step;
            EXPECT_EQ(Engine::Time::DeltaTime() > 0.0f, !(open || gone)) << order << " at " << step;
        }
        // An order such as crop ends with both pauses held; they are released here so that the
        // next one starts from running time.
        menu.Close();
        world.SendApplicationPause(false);
        RunFrames(1);
    } while (std::next_permutation(steps.begin(), steps.end()));
}

TEST_F(PauseMenuTest, TogglesWriteTheSettingsAndTheCardClosesWhenAPanelOpens) {
    Engine::GameObject& gameplay = Place("Gameplay", TypePanelID::GAMEPLAY);
    Place("Win", TypePanelID::WIN);
    Tavrel::PauseMenu& menu = Menu(gameplay.GetTransform());
    // Started after the menu is built, so that the gameplay panel opens with a complete menu
    // inside it.
    Start(TypePanelID::GAMEPLAY);
    RunFrames(2);
    EXPECT_FALSE(menu.IsOpen()); // it never opens by itself
    EXPECT_FALSE(menu._card->IsActiveSelf());

    pauseButton->Click();
    RunFrames(1);
    ASSERT_TRUE(menu._card->IsActiveSelf());
    EXPECT_EQ(menu._soundLabel->GetText(), "SOUND ON");
    menu._soundButton->Click();
    menu._vibrationButton->Click();
    EXPECT_EQ(Saves::SoundSetting().Value(), 0);
    EXPECT_EQ(Saves::VibrationSetting().Value(), 0);
    EXPECT_EQ(menu._soundLabel->GetText(), "SOUND OFF");
    EXPECT_EQ(menu._soundButton->GetComponent<Engine::UiImage>()->GetColor(), menu._offColor);
    menu._soundButton->Click();
    EXPECT_EQ(Saves::SoundSetting().Value(), 1);

    // The level ends while paused (its panel opens): the card goes and time runs.
    Open(TypePanelID::WIN);
    RunFrames(2);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_FALSE(Engine::Time::IsPaused());

    // Back on the run's panel the menu starts closed; a panel opened over the menu closes it too.
    Open(TypePanelID::GAMEPLAY);
    RunFrames(2);
    EXPECT_FALSE(menu._card->IsActiveSelf());
    pauseButton->Click();
    RunFrames(1);
    ASSERT_TRUE(menu.IsOpen());
    // GAMEPLAY is already the open panel here, so the menu must close on the opening itself, not
    // on a change of panel.
    manager->Open(TypePanelID::GAMEPLAY);
    RunFrames(2);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_FALSE(Engine::Time::IsPaused());
}

} // namespace
