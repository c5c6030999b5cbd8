// ToggleShowUI: the stored "SHOW_UI" choice hides and shows the listed elements, flips on each
// click and is announced on the bus.
#include "WorldFixture.h"

#include "PrefsSandbox.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/Foundation/EventManager.h"
#include "game/UI/ToggleShowUI.h"

namespace Modules::UI {
namespace {

using Engine::GameObject;

class ToggleShowUITest : public TestSupport::WorldFixture {
protected:
    ToggleShowUITest() {
        // The bus component is created before the listener is registered and before a test makes a
        // toggle that announces on it.
        GameObject::Create("Events").AddComponent<Tavrel::EventManager>();
        Tavrel::EventManager::StartListening(
            ToggleShowUI::TOGGLE_SHOW_UI,
            Tavrel::EventListener::Tagged(nullptr, &trace, [this](const Tavrel::EventArg& shown) {
                // An argument that holds no bool is traced as "hidden", so "shown" appears only
                // for an explicit true.
                trace.Add(shown.AsBool().value_or(false) ? "shown" : "hidden");
            }));
        image = &GameObject::Create("Banner").AddComponent<Engine::UiImage>();
        // A distinctive colour with alpha 0.8 makes Shown() fail if the toggle brings the image
        // back in some default colour instead of the one it had.
        image->SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
        label = &GameObject::Create("Title").AddComponent<Engine::UiImage>();
        panel = &GameObject::Create("Hints");
    }

    /// The toggle on its button, started (its first frame).
    ToggleShowUI& MakeToggle() {
        GameObject& object = GameObject::Create("HideButton");
        object.AddComponent<Engine::Button>();
        ToggleShowUI& toggle = object.AddComponent<ToggleShowUI>();
        // The lists are filled before the first frame, since that is when the toggle applies the
        // stored choice to them.
        toggle.RenderersImage().emplace_back(image);
        toggle.RenderersText().emplace_back(label);
        toggle.RenderersObject().emplace_back(panel);
        RunFrames(1);
        return toggle;
    }
    bool Shown() const {
        return image->GetColor() == Engine::Color(0.2f, 0.4f, 0.6f, 0.8f) && label->IsEnabled() &&
               panel->IsActiveSelf();
    }
    // Not the negation of Shown(): both want all three elements in the matching state, so a
    // half-applied toggle fails either check. The image is hidden by a zero colour, the label by
    // being disabled and the panel by being inactive.
    bool Hidden() const {
        return image->GetColor() == Engine::Color(0.0f) && !label->IsEnabled() && !panel->IsActiveSelf();
    }

    // As a member it opens before the constructor body runs, so the store is already empty when a
    // test looks at the key.
    Saves::PrefsSandbox sandbox;
    Engine::UiImage* image = nullptr;
    Engine::Graphic* label = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(ToggleShowUITest, WithoutAStoredChoiceEverythingShowsAndOneIsStored) {
    ASSERT_FALSE(Engine::Prefs::HasKey(ToggleShowUI::KEY));
    ToggleShowUI& toggle = MakeToggle();
    EXPECT_EQ(toggle.state, 1);
    // The fallback of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(Engine::Prefs::GetInt(ToggleShowUI::KEY, -1), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(trace.Joined(), "shown");
}

TEST_F(ToggleShowUITest, EachClickFlipsStoresAndAnnouncesTheChoice) {
    ToggleShowUI& toggle = MakeToggle();
    toggle.GetButton()->Click();
    EXPECT_EQ(toggle.state, 0);
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Engine::Prefs::GetInt(ToggleShowUI::KEY, -1), 0);
    toggle.GetButton()->Click();
    EXPECT_TRUE(Shown()) << "the images get back the colours they started with";
    EXPECT_EQ(trace.Joined(), "shown hidden shown");

    toggle.GetButton()->Click();
    // The third click took the state from 1 to 0. Reopening drops whatever was not saved, so the
    // new toggle reads 0 only if the click reached the disk; without the key it would start at 1
    // and show everything.
    sandbox.Reopen(); // the next run
    MakeToggle();
    EXPECT_TRUE(Hidden()) << "a stored 0 starts hidden";
}

} // namespace
} // namespace Modules::UI
