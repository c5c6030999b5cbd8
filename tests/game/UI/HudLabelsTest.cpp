// The labels of the in-play display: the level number, an object shown from a level count on,
// and the count label kept over its crowd.
#include "PrefsSandbox.h"
#include "WorldFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/UI/LevelNumber.h"
#include "game/UI/ProgressLevelDisabler.h"
#include "game/UI/TextMover.h"

namespace Tavrel {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Modules::Saves::Saves;

// Puts an EventManager into the world before a test body builds anything, since the tests emit
// events for their components to hear.
class HudLabelsTest : public TestSupport::WorldFixture {
protected:
    HudLabelsTest() { GameObject::Create("EventManager").AddComponent<EventManager>(); }

    // The first test expects LEVEL 1 without writing the won count, so it relies on that count
    // reading zero at the start.
    Modules::Saves::PrefsSandbox prefs;
};

TEST_F(HudLabelsTest, TheLevelNumberIsTheWonCountPlusOneAfterThePreTitle) {
    GameObject& object = GameObject::Create("LevelNumber");
    // Inactive until the label and pre-title are set, so that the component wakes with both in
    // place.
    object.SetActive(false);
    auto& label = GameObject::Create("Text").AddComponent<Engine::Text>();
    object.AddComponent<Modules::UI::LevelNumber>().SetLabel(&label, "LEVEL ");
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), "LEVEL 1") << "no level won yet";
    // The text is read again after the event, so the check covers the refresh on level load: 41
    // won gives 41 + 1 = 42.
    Saves::LevelCompleteSum().SetValue(41);
    EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD);
    EXPECT_EQ(label.GetText(), "LEVEL 42");
}

TEST_F(HudLabelsTest, ShownFromTheThresholdOnAlsoWhenItIsReachedWhileHiddenAndNeverHiddenAgain) {
    struct Case {
        int won;
        int threshold;
        bool shownAtStart;
    };
    // Shown means won at least the threshold: 2 of 3 stays hidden, 3 of 3 shows, and a count of -1
    // hides the object even with a threshold of 0.
    for (const Case c : {Case{0, 0, true}, Case{2, 3, false}, Case{3, 3, true}, Case{-1, 0, false}}) {
        Saves::LevelCompleteSum().SetValue(c.won);
        GameObject& object = GameObject::Create("Upgrades");
        object.AddComponent<ProgressLevelDisabler>().SetNumLevelEnable(c.threshold);
        RunFrames(1);
        EXPECT_EQ(object.IsActiveSelf(), c.shownAtStart) << c.won << " won, from " << c.threshold;
        // The object is inactive in the second and fourth case, so the component must keep
        // listening while hidden; a listener dropped on disable would leave it hidden for good.
        Saves::LevelCompleteSum().SetValue(c.threshold);
        EXPECT_TRUE(object.IsActiveSelf()) << "the threshold reached while hidden shows it";
        Saves::LevelCompleteSum().SetValue(c.threshold - 5);
        EXPECT_TRUE(object.IsActiveSelf()) << "never hidden again";
        GameObject::DestroyImmediate(&object);
    }
    Saves::LevelCompleteSum().SetValue(9); // a destroyed one heard nothing
}

TEST_F(HudLabelsTest, WithoutALeaderTheLabelStandsTheCurvesHeightOverItsObject) {
    GameObject& crowdObject = GameObject::Create("Crowd");
    crowdObject.SetActive(false);
    Crowd& crowd = crowdObject.AddComponent<Crowd>();
    for (int i = 0; i < 3; ++i) {
        GameObject& member = GameObject::Create("Human");
        member.GetTransform().SetParent(&crowdObject.GetTransform());
        member.AddComponent<Human>();
    }
    GameObject& count = GameObject::Create("Count");
    count.GetTransform().SetParent(&crowdObject.GetTransform());
    // The height expected below: the curve rises 0.1 per human, so three give 0.3 on top of this
    // 2.0, which makes 2.3.
    count.GetTransform().SetLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
    Engine::Transform& text = GameObject::Create("Text").GetTransform();
    text.SetParent(&count.GetTransform());
    auto& mover = count.AddComponent<TextMover>();
    mover.SetTargetMove(&text);
    mover.SetCurveAltitude(Engine::Curve::Linear(0.0f, 0.0f, 10.0f, 1.0f));
    crowdObject.GetTransform().SetPosition(Vector3(1.0f, 0.0f, 30.0f));
    crowdObject.SetActive(true);
    RunFrames(1);
    ASSERT_EQ(mover.GetCrowd(), &crowd);
    // A precondition of the positions below: with no leader, the label's place comes from the
    // count object.
    ASSERT_EQ(crowd.Lead(), nullptr);
    EXPECT_EQ(mover.LastCount(), 3);
    EXPECT_NEAR(glm::length(text.GetPosition() - Vector3(1.0f, 2.3f, 30.0f)), 0.0f, 1e-5f);

    // Placed again when an enemy crowd is wiped out, and after every frame; the height stays
    // over the object instead of piling up.
    crowdObject.GetTransform().SetPosition(Vector3(-1.0f, 0.0f, 31.0f));
    // No frame runs before the next check, so the event itself must place the text. Adding the
    // height to the text's last place would give 2.6 here instead of 2.3.
    EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    EXPECT_NEAR(glm::length(text.GetPosition() - Vector3(-1.0f, 2.3f, 31.0f)), 0.0f, 1e-5f);
    RunFrames(3);
    EXPECT_NEAR(glm::length(text.GetPosition() - Vector3(-1.0f, 2.3f, 31.0f)), 0.0f, 1e-5f);
}

TEST_F(HudLabelsTest, WithoutACrowdOrAVisualTheMoverDoesNothing) {
    Engine::LogCapture log;
    GameObject& lone = GameObject::Create("Count");
    Engine::Transform& text = GameObject::Create("Text").GetTransform();
    text.SetPosition(Vector3(4.0f, 5.0f, 6.0f));
    auto& mover = lone.AddComponent<TextMover>();
    mover.SetTargetMove(&text);
    GameObject::Create("NoVisual").AddComponent<TextMover>();
    RunFrames(2);
    EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_ENEMY_DESTROY);
    EXPECT_EQ(text.GetPosition(), Vector3(4.0f, 5.0f, 6.0f));
    // Comes from NoVisual, whose target was never set; two frames and an event must not repeat it.
    EXPECT_EQ(log.Count("_targetMove"), 1);
}

} // namespace
} // namespace Tavrel
