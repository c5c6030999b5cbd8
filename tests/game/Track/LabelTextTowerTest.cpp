// The tower's label: one that wakes only after its tower got its health (a label hidden until play
// wakes when first shown) shows that health at once, then follows every change.
#include "TrackFixture.h"

#include "game/Track/HumanEnemyTower.h"
#include "game/Track/LabelTextTower.h"

namespace {

class LabelTextTowerTest : public TestSupport::TrackFixture {};

TEST_F(LabelTextTowerTest, ALabelThatWakesAfterItsTowerGotItsHealthShowsItAtOnce) {
    Engine::GameObject& root = Spawn(Template("template:test/label-tower", R"({
        "name": "Tower",
        "children": [
          {"name": "Member", "components": [{"type": "HumanEnemyTower"}]},
          {"name": "Label", "active": false,
           "components": [{"type": "TextMesh", "text": "H ", "font": "data:text/Bold"},
                          {"type": "LabelTextTower", "_humanTower": {"path": "Member", "component": "HumanEnemyTower"}}]}]})"),
                                     Engine::Vector3(0, 0, 0));
    auto& tower =
        *root.GetTransform().Find("Member")->GetGameObject().GetComponent<Tavrel::HumanEnemyTower>();
    Engine::GameObject& label = root.GetTransform().Find("Label")->GetGameObject();
    tower.InitTower(5);
    label.SetActive(true);
    const Tavrel::LabelTextTower& text = *label.GetComponent<Tavrel::LabelTextTower>();
    EXPECT_EQ(text.Text(), "H 5");
    tower.KillFight();
    EXPECT_EQ(text.Text(), "H 4");
}

} // namespace
