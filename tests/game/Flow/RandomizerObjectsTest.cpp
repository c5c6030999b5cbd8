// The equipment switch: one listed object active at a time, an index outside the list hides all.
#include "TrackFixture.h"

#include "game/Flow/RandomizerObjects.h"

namespace {

class RandomizerObjectsTest : public TestSupport::TrackFixture {};

TEST_F(RandomizerObjectsTest, OneEntryIsShownAtATime) {
    // A and C both start active, so showing B also has to hide the others.
    Engine::GameObject& object = Spawn(Template("template:test/equipment", R"({
        "components": [{"type": "RandomizerObjects", "_available": ["A", "B", "C"]}],
        "children": [{"name": "A"}, {"name": "B", "active": false}, {"name": "C"}]})"),
                                       Engine::VECTOR3_ZERO);
    Tavrel::RandomizerObjects& randomizer = *object.GetComponent<Tavrel::RandomizerObjects>();
    // Joins the names of the active children in order: two shown at once would read as "AC", and
    // none as an empty string.
    const auto shown = [&object] {
        std::string names;
        for (int i = 0; i < object.GetTransform().GetChildCount(); ++i) {
            const Engine::GameObject& child = object.GetTransform().GetChild(i).GetGameObject();
            names += child.IsActiveSelf() ? child.GetName() : "";
        }
        return names;
    };
    randomizer.ApplayEquipment(1);
    EXPECT_EQ(shown(), "B");
    // Index 3 is one past the last entry: nothing is shown, yet the index is still remembered.
    randomizer.ApplayEquipment(3);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(randomizer.SelectIndex(), 3);
    for (int draw = 0; draw < 20; ++draw) {
        // The returned index must name the one visible child, so 2 has to show "C". Repeating the
        // draw also covers moves from one random choice to the next.
        const int index = randomizer.RandomizeEqipment();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        EXPECT_EQ(shown(), std::string(1, static_cast<char>('A' + index)));
    }
}

} // namespace
