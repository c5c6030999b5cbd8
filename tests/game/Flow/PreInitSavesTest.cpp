/*
 * Checks that a level load saves the speed matching the levels won, and that the frame rate
 * components pass their settings to the engine. In the first test LEVEL_DID_LOAD makes
 * PreInitSaves write MoveSpeedZ, and the watcher copies that value when UPDATE_CONSTANTS arrives.
 * The second test works on the engine's application-wide settings.
 */
#include "game/Flow/PreInitSaves.h"

#include "GameDataFixture.h"
#include "engine/core/Application.h"
#include "game/Flow/CameraTargetFrameRate.h"
#include "game/Flow/TargetFrameRate.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"

namespace Tavrel {
namespace {

using Modules::Saves::Saves;

class SpeedWatcher final : public Engine::Component {
public:
    // Reads the saved speed during the event itself, so a speed written only after the event would
    // show up as the previous level's value.
    void OnUpdateConstants(const EventArg&) { seen.push_back(Saves::MoveSpeedZ().Value()); }
    std::vector<float> seen;
};

class PreInitSavesTest : public TestSupport::GameDataFixture {
protected:
    PreInitSavesTest() {
        Write("tuning.json", R"({"type": "TuningRecord", "_speedZ": [[0, 10], [30, 12]]})");
        MakeConfig("data:tuning");
    }
};

TEST_F(PreInitSavesTest, EachLevelLoadSetsTheSpeedOfItsLevelBeforeTellingTheSteering) {
    auto& saves = Engine::GameObject::Create("PreInitSaves").AddComponent<PreInitSaves>();
    auto& watcher = Engine::GameObject::Create("Watcher").AddComponent<SpeedWatcher>();
    EventManager::StartListening(GameEventType::UPDATE_CONSTANTS,
                                 EventListener::Of<&SpeedWatcher::OnUpdateConstants>(&watcher));

    // The curve runs from 10 at level 0 to 12 at level 30: 15 lies halfway and gives 11, while 45
    // is past the last key and keeps 12.
    for (const int levels : {0, 15, 30, 45}) {
        Saves::LevelCompleteSum().SetValue(levels);
        EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD);
    }
    EXPECT_EQ(watcher.seen, (std::vector<float>{10.0f, 11.0f, 12.0f, 12.0f}));

    saves.SetEnabled(false);
    Saves::MoveSpeedZ().SetValue(3.0f);
    EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD);
    EXPECT_FLOAT_EQ(Saves::MoveSpeedZ().Value(), 3.0f) << "a disabled component does not listen";
    EXPECT_EQ(watcher.seen.size(), 4u);
}

TEST_F(PreInitSavesTest, FrameRateComponentsAskTheEngineWhenCreated) {
    // Known starting values, so the expectations below can only be met by the components.
    Engine::Application::SetTargetFrameRate(0);
    Engine::Application::SetScreenNeverSleeps(false);
    Engine::GameObject& holder = Engine::GameObject::Create("Rate");
    holder.SetActive(false); // so the designer value is in place before it wakes
    holder.AddComponent<TargetFrameRate>().targetFrameRate = 30;
    holder.SetActive(true);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
    EXPECT_FALSE(Engine::Application::ScreenNeverSleeps());

    Engine::GameObject::Create("Camera").AddComponent<CameraTargetFrameRate>();
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(Engine::Application::ScreenNeverSleeps());
    // Switches the flag back off, since it outlives this test's objects.
    Engine::Application::SetScreenNeverSleeps(false);
}

} // namespace
} // namespace Tavrel
