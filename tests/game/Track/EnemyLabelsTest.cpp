// The tower's health label and the enemy tiles' show-during-play controller.
#include "TrackFixture.h"

#include "engine/text/TextMesh.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/LabelControllerShow.h"
#include "game/Track/LabelTextTower.h"
#include "game/Track/PunchScale.h"

#include <string>

namespace {

using Tavrel::GameEventType;

// Builds small label objects from inline JSON, drives them by raising events by hand, and checks
// the text, the scale and which objects are active. Build spawns a template and runs one frame
// before handing it back, so a test starts from components that have been through a frame; Emit
// then plays the part of the game flow. The tests share no state, since gtest makes a new fixture
// for each one.
class EnemyLabelsTest : public TestSupport::TrackFixture {
protected:
    Engine::GameObject& Build(std::string_view json) {
        // The count goes up before it is used, so a test's first template is labels_1 and a second
        // would be labels_2.
        const std::string id = "template:test/labels_" + std::to_string(++_built);
        Engine::GameObject& object = Spawn(Template(id, json), Engine::Vector3(0.0f));
        RunFrames(1);
        return object;
    }
    static void Emit(std::string_view name) { Tavrel::EventManager::EmitEvent(name); }

private:
    int _built = 0;
};

TEST_F(EnemyLabelsTest, TheTowerLabelShowsItsPrefixAndTheHealthAndPunchesOnEveryPointLost) {
    Engine::GameObject& root = Build(R"({"children": [
        {"name": "Tower", "components": [{"type": "Human"}]},
        {"name": "Label", "components": [
            {"type": "TextMesh", "text": "HP "},
            {"type": "LabelTextTower", "_humanTower": "Tower", "_punch": "Label"},
            {"type": "PunchScale", "_scale": 0.5, "_duration": 0.2}],
         "children": [{"name": "Plate"}]}]})");
    Tavrel::Human& tower = *root.GetTransform().Find("Tower")->GetGameObject().GetComponent<Tavrel::Human>();
    Engine::GameObject& label = root.GetTransform().Find("Label")->GetGameObject();
    const Tavrel::LabelTextTower& text = *label.GetComponent<Tavrel::LabelTextTower>();
    const Tavrel::PunchScale& punch = *label.GetComponent<Tavrel::PunchScale>();

    // The tower's event is invoked directly, so no damage has to be dealt. The mesh's own text "HP
    // " becomes the prefix, and 12 is just the value that the later 11 falls below.
    tower.OnChangeHealthsEnemy.Invoke(12);
    EXPECT_EQ(text.Text(), "HP 12");
    EXPECT_FALSE(punch.IsPunching()) << "the first value is no loss";
    tower.OnChangeHealthsEnemy.Invoke(11);
    EXPECT_EQ(text.Text(), "HP 11");
    EXPECT_TRUE(punch.IsPunching());
    // A frame is 0.02 s: three frames are 0.06 s into the 0.2 s pulse, and twenty more reach 0.46
    // s, well past its end.
    RunFrames(3);
    EXPECT_GT(label.GetTransform().GetLocalScale().x, 1.0f) << "mid-pulse";
    RunFrames(20);
    EXPECT_FALSE(punch.IsPunching());
    EXPECT_FLOAT_EQ(label.GetTransform().GetLocalScale().x, 1.0f) << "back at rest";

    Emit(GameEventType::START_BOSS_FIGHT);
    EXPECT_FALSE(root.GetTransform().Find("Label/Plate")->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(label.IsActiveSelf());
}

TEST_F(EnemyLabelsTest, ATowerLabelWithoutAChildIgnoresTheBossFight) {
    Engine::GameObject& label = Build(R"({"components": [
        {"type": "TextMesh", "text": "x"}, {"type": "LabelTextTower"}]})");
    Emit(GameEventType::START_BOSS_FIGHT); // no child to hide: nothing happens, nothing breaks
    EXPECT_TRUE(label.IsActiveSelf());
    // The prefix given here replaces the mesh's "x", so 3 reads "! 3", and no tower is needed for
    // it.
    label.GetComponent<Tavrel::LabelTextTower>()->HardUpdate("! ", 3);
    EXPECT_EQ(label.GetComponent<Tavrel::LabelTextTower>()->Text(), "! 3");
}

TEST_F(EnemyLabelsTest, TheControllerShowsItsObjectsOnlyDuringPlayAndSkipsDestroyedOnes) {
    Engine::GameObject& tile = Build(R"({"components": [
        {"type": "LabelControllerShow", "_disableBeforeStar": ["Count", "Gone", "Marker"]}],
        "children": [{"name": "Count"}, {"name": "Gone"}, {"name": "Marker"}]})");
    Engine::GameObject& count = tile.GetTransform().Find("Count")->GetGameObject();
    Engine::GameObject& marker = tile.GetTransform().Find("Marker")->GetGameObject();
    EXPECT_FALSE(count.IsActiveSelf()) << "hidden until the level is played";
    EXPECT_FALSE(marker.IsActiveSelf());
    // A beaten crowd takes its label with it.
    Engine::Object::DestroyImmediate(&tile.GetTransform().Find("Gone")->GetGameObject());

    // Each round taps first to show the objects again; without that, the hide checks would pass on
    // what the round before had already hidden.
    for (const std::string_view hide :
         {GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY, GameEventType::START_BOSS_FIGHT,
          GameEventType::ON_FINISH_STAIR, GameEventType::OPEN_BONUS_GATE}) {
        SCOPED_TRACE(hide);
        Emit(GameEventType::TAP_TO_PLAY);
        EXPECT_TRUE(count.IsActiveSelf());
        EXPECT_TRUE(marker.IsActiveSelf());
        Emit(hide);
        EXPECT_FALSE(count.IsActiveSelf());
        EXPECT_FALSE(marker.IsActiveSelf());
    }

    // Disabled, it hears nothing.
    tile.GetComponent<Tavrel::LabelControllerShow>()->SetEnabled(false);
    // The loop's last event left the objects hidden, so a controller that still listened would
    // show them here.
    Emit(GameEventType::TAP_TO_PLAY);
    EXPECT_FALSE(count.IsActiveSelf());
}

} // namespace
