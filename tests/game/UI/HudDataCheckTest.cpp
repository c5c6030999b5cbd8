// Validation names the missing references of the in-play display's components, by file and field.
#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/UI/CoinsCounter.h"
#include "game/UI/LevelProgressBar.h"
#include "game/UI/MoneyEarned.h"
#include "game/UI/PanelCoin.h"
#include "game/UI/ProgressMarkers.h"
#include "game/UI/TextMover.h"

#include <gtest/gtest.h>

namespace Tavrel {
namespace {

TEST(HudDataCheck, MissingLabelsImagesAndIconsAreNamedByFileAndField) {
    Engine::World world;
    Engine::GameObject& panel = Engine::GameObject::Create("Gameplay");
    panel.SetActive(false); // a prototype: nothing has woken
    // Runs one component's check with fresh diagnostics, so a message from one component cannot
    // satisfy the search for another. The file name and the component path are handed to the check
    // here, which is how they come to appear in the text.
    const auto problems = [](const Engine::IDataCheck& component) {
        Engine::Diagnostics diagnostics;
        Engine::DataCheck check(diagnostics, "templates/ui/panel_gameplay.json", "/components/0");
        component.CheckData(check);
        return diagnostics.ToString();
    };
    // The components are added to the panel as the table is built and get no references, so each
    // listed field must be reported.
    const struct {
        const Engine::IDataCheck* component;
        std::vector<const char*> fields;
    } cases[] = {
        {&panel.AddComponent<PanelCoin>(), {"/text", "/_coinPosition"}},
        {&panel.AddComponent<CoinsCounter>(), {"/text", "/_coinPosition"}},
        {&panel.AddComponent<MoneyEarned>(), {"/_textCoins"}},
        {&panel.AddComponent<LevelProgressBar>(), {"/_imgProgress"}},
        {&panel.AddComponent<ProgressMarkers>(), {"/_markerEnemy", "/_markerTower", "/_markerFinish"}},
        {&panel.AddComponent<TextMover>(), {"/_targetMove"}},
    };
    for (const auto& c : cases) {
        const std::string text = problems(*c.component);
        // Only the presence of the file and field names is required; the wording may change
        // freely, and so may any further messages.
        EXPECT_NE(text.find("panel_gameplay.json"), std::string::npos) << text;
        for (const char* field : c.fields) {
            EXPECT_NE(text.find(field), std::string::npos) << field << " in: " << text;
        }
    }

    // Wired, they are quiet; a bar image that does not fill is pointed out.
    auto& label = Engine::GameObject::Create("Text").AddComponent<Engine::Text>();
    // A second MoneyEarned on the same panel. The unwired one from the table stays there, but the
    // check looks at the component it is given, so an empty result is possible.
    auto& coins = panel.AddComponent<MoneyEarned>();
    coins.SetLabel(&label);
    EXPECT_EQ(problems(coins), "");
    auto& image = Engine::GameObject::Create("Fill").AddComponent<Engine::UiImage>();
    auto& bar = panel.AddComponent<LevelProgressBar>();
    bar.SetImage(&image);
    // The image is set but still has its default type, so the complaint is about the type and not
    // a missing reference. Changing the type alone must silence it.
    EXPECT_NE(problems(bar).find("Filled"), std::string::npos);
    image.type = Engine::ImageType::Filled;
    EXPECT_EQ(problems(bar), "");
}

} // namespace
} // namespace Tavrel
