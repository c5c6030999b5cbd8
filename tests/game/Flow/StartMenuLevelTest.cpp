#include "game/Flow/StartMenuLevel.h"

#include "GameDataFixture.h"
#include "engine/ui/UiTypes.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Palette/PalitraManager.h"

#include <memory>

namespace Tavrel {
namespace {

using Modules::Saves::Saves;

// A strip of five slots over a theme cycle of five levels, with a boss every five levels.
class StartMenuLevelTest : public TestSupport::GameDataFixture {
protected:
    StartMenuLevelTest() {
        Write("tuning.json",
              R"({"type": "TuningRecord", "_changePalitraEachLevels": 5, "_bossEachLevel": 5})");
        Write("palettes/p0.json", R"({"type": "PalitraAsset"})");
        Write("templates/manager.json",
              R"({"components": [{"type": "PalitraManager", "_palitras": ["data:palettes/p0"]}]})");
        MakeConfig("data:tuning");
        Engine::RegisterUiTypes();
        notPlayed.texture = std::make_shared<Engine::Image>();
        done.texture = std::make_shared<Engine::Image>();
    }

    StartMenuLevel& MakeStrip() {
        Engine::GameObject& object = Engine::GameObject::Create("Strip");
        object.SetActive(false);
        StartMenuLevel& strip = object.AddComponent<StartMenuLevel>();
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject& slot = Engine::GameObject::Create("Slot" + std::to_string(i));
            slot.GetTransform().SetParent(&object.GetTransform());
            strip.ImageLevels().emplace_back(&slot.AddComponent<Engine::UiImage>());
            Engine::GameObject& skull = Engine::GameObject::Create("Skull" + std::to_string(i));
            skull.GetTransform().SetParent(&slot.GetTransform());
            strip.Skulls().emplace_back(&skull);
        }
        strip.LevelSprites() = {notPlayed, done};
        marker = &Engine::GameObject::Create("Marker");
        marker->GetTransform().SetLocalPosition(Engine::Vector3(5.0f));
        strip.SetSelectedLevel(marker);
        object.SetActive(true);
        return strip;
    }

    // "-" not played, "+" done, "@" the marker's slot; "B" where a boss icon shows.
    std::string Shown(StartMenuLevel& strip) const {
        std::string text;
        for (size_t i = 0; i < strip.ImageLevels().size(); ++i) {
            Engine::UiImage& slot = *strip.ImageLevels()[i];
            const Engine::Transform* parent = marker->GetTransform().GetParent();
            const bool marked = parent != nullptr && &parent->GetGameObject() == &slot.GetGameObject();
            text += marked ? '@' : slot.GetSprite() == done ? '+' : slot.GetSprite() == notPlayed ? '-' : '?';
            text += strip.Skulls()[i]->IsActiveSelf() ? "B" : "";
        }
        return text;
    }

    Engine::Sprite notPlayed;
    Engine::Sprite done;
    Engine::GameObject* marker = nullptr;
};

TEST_F(StartMenuLevelTest, SlotsBeforeTheCurrentAreDoneAndBossIconsFollowTheCadence) {
    Saves::LevelCompleteSum().SetValue(7); // theme step 2; the boss is at 9 won, two slots on
    Spawn("template:manager");
    StartMenuLevel& strip = MakeStrip();
    EXPECT_EQ(Shown(strip), "++@--B");
    EXPECT_EQ(marker->GetTransform().GetLocalPosition(), Engine::Vector3(0.0f));

    // A won level, then the next level's load: the theme moves on one step.
    Saves::LevelCompleteSum().SetValue(8);
    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT); // the theme manager chooses again
    EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD);
    EXPECT_EQ(Shown(strip), "+++@-B");
}

TEST_F(StartMenuLevelTest, WithoutAThemeManagerAtEnablingItRefreshesOnceWhenItFirstRuns) {
    Saves::LevelCompleteSum().SetValue(4); // the last step of the theme's cycle, a boss level
    StartMenuLevel& strip = MakeStrip();
    EXPECT_EQ(Shown(strip), "?B?B?B?B?B") << "untouched without a theme manager";
    Spawn("template:manager");
    RunFrames(1);
    EXPECT_EQ(Shown(strip), "++++@B");
    Saves::LevelCompleteSum().SetValue(5);
    EventManager::EmitEvent(GameEventType::TAP_TO_NEXT); // the theme manager moves to step 0
    EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD);
    EXPECT_EQ(Shown(strip), "++++@B") << "it did not subscribe, so a load changes nothing";
}

} // namespace
} // namespace Tavrel
