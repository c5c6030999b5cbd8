// The acting hazards' common start: the sensor's first "PLAYER" touch, the pressure plate, the
// wind-up, and a hazard wired to both (it runs twice). Touches call the handlers with a member's
// collider, as a physics step does.
#include "HazardFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "engine/physics/Collider.h"
#include "game/Track/Rotor.h"
#include "game/Track/Thorn.h"
#include "game/Track/TriggerObstacleAction.h"

namespace {

using Tavrel::Rotor;
using Tavrel::Thorn;
using Tavrel::TriggerObstacleAction;

// A bar spinning 90 deg/s about a hub, started by the sensor on its own object.
constexpr std::string_view ROTOR = R"({"name": "Rotor", "layer": "TRIGGER",
  "components": [
    {"type": "Rotor", "_delayStart": 2, "_speedRotate": 90, "_anchorAction": "Bar",
     "_sensorFirstTouch": {"path": "", "component": "BoxCollider"}},
    {"type": "BoxCollider", "isTrigger": true, "size": [7, 2, 1]}],
  "children": [{"name": "Bar"}]})";

// Spikes started by a plate only (no sensor of their own).
constexpr std::string_view THORN_PLATE = R"({"name": "Thorns",
  "components": [{"type": "Thorn", "_anchorAction": "Spikes", "_speed": 4, "_targetPosition": [0, 1, 0]}],
  "children": [
    {"name": "Spikes"},
    {"name": "Plate", "layer": "TRIGGER",
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
                    {"type": "TriggerObstacleAction", "_senderTrigger": {"path": "", "component": "Thorn"},
                     "_state1": "Plate/Up", "_state2": "Plate/Pressed"}],
     "children": [{"name": "Up"}, {"name": "Pressed", "active": false}]}]})";

// The rotor above with a plate as well: the crowd starts it twice.
constexpr std::string_view ROTOR_AND_PLATE = R"({"name": "Rotor", "layer": "TRIGGER",
  "components": [
    {"type": "Rotor", "_speedRotate": 90, "_anchorAction": "Bar",
     "_sensorFirstTouch": {"path": "", "component": "BoxCollider"}},
    {"type": "BoxCollider", "isTrigger": true, "size": [7, 2, 1]}],
  "children": [
    {"name": "Bar"},
    {"name": "Plate", "layer": "TRIGGER",
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]},
                    {"type": "TriggerObstacleAction", "_senderTrigger": {"path": "", "component": "Rotor"}}]}]})";

class ObstacleActionTest : public TestSupport::HazardFixture {
protected:
    // Runs the data checks of the components on the one object at `path`, not on its children, and
    // returns their problems as one text. The path must name an object that exists in the
    // prototype, as the result of Find is used directly.
    static std::string Checked(const Engine::GameObject& prototype, std::string_view path) {
        Engine::Diagnostics problems;
        const Engine::Transform* object = prototype.GetTransform().Find(path);
        std::vector<Engine::Component*> components;
        object->GetGameObject().GetComponents<Engine::Component>(components);
        for (const Engine::Component* component : components) {
            // A component takes part only if it also implements IDataCheck; others, such as
            // colliders without it, are passed over.
            if (const auto* checked = dynamic_cast<const Engine::IDataCheck*>(component)) {
                Engine::DataCheck check(problems, "test.json", "");
                checked->CheckData(check);
            }
        }
        return problems.ToString();
    }
};

TEST_F(ObstacleActionTest, ARotorStartsTwoSecondsAfterTheFirstTouchNotAfterTheLoad) {
    Rotor& rotor = Hazard<Rotor>(ROTOR);
    const Engine::Transform& bar = Part(rotor.GetGameObject(), "Bar");
    // Longer than the 2 s delay, so a countdown begun at load would have turned the bar by now.
    RunSeconds(3.0f); // the level has long been loaded; nobody came
    EXPECT_FALSE(rotor.IsActing());
    EXPECT_FLOAT_EQ(Turned(bar.GetRotation()), 0.0f);

    rotor.OnTriggerEnter(Toucher());
    RunSeconds(1.9f);
    // A hazard counts as acting from the touch on, even while its delay runs and nothing moves
    // yet.
    EXPECT_TRUE(rotor.IsActing());
    EXPECT_NEAR(Turned(bar.GetRotation()), 0.0f, 1e-3f) << "still waiting its 2 s";
    RunSeconds(0.5f); // 2.4 s after the touch: about 0.4 s of spin at 90 deg/s
    // 2.4 s less the 2 s delay leaves 0.4 s, and 0.4 * 90 = 36 degrees. The tolerance of 4 allows
    // for about two frames of 0.02 s, each worth 1.8 degrees.
    EXPECT_NEAR(Turned(bar.GetRotation()), 36.0f, 4.0f);
}

TEST_F(ObstacleActionTest, OnlyTheFirstPlayerTouchOfTheSensorStartsTheHazard) {
    Rotor& rotor = Hazard<Rotor>(ROTOR);
    // The enemy's touch must not use up the sensor either: the player's touch that follows still
    // starts the rotor.
    rotor.OnTriggerEnter(Toucher("ENEMY"));
    EXPECT_FALSE(rotor.IsActing()) << "an enemy member does not start a hazard";

    Engine::Collider& member = Toucher();
    rotor.OnTriggerEnter(member);
    EXPECT_EQ(rotor.ActionsStarted(), 1);
    // The first accepted touch switches the sensor's collider off.
    EXPECT_FALSE(rotor.SensorFirstTouch()->IsEnabled());
    // Calling the handler directly bypasses the disabled collider, so the hazard itself has to
    // refuse these touches, from the same member and from another one.
    rotor.OnTriggerEnter(member);
    rotor.OnTriggerEnter(Toucher());
    RunFrames(3);
    EXPECT_EQ(rotor.ActionsStarted(), 1);
}

TEST_F(ObstacleActionTest, APlateShowsItsPressedLookFromTheFirstPressAndFiresOnce) {
    Engine::GameObject& root = Build(THORN_PLATE);
    Thorn& thorn = *root.GetComponent<Thorn>();
    TriggerObstacleAction& plate = *Part(root, "Plate").GetComponent<TriggerObstacleAction>();
    const Engine::GameObject& up = Part(root, "Plate/Up").GetGameObject();
    const Engine::GameObject& pressed = Part(root, "Plate/Pressed").GetGameObject();
    RunFrames(1);

    // Even a player's touch does nothing here, because the thorns have no _sensorFirstTouch and
    // only the plate can start them.
    thorn.OnTriggerEnter(Toucher()); // the hazard has no sensor of its own
    // An enemy on the plate neither fires the thorns nor changes its look; the two checks below
    // cover this touch and the one before.
    plate.OnTriggerEnter(Toucher("ENEMY"));
    EXPECT_FALSE(thorn.IsActing());
    EXPECT_TRUE(up.IsActiveSelf());

    // The press swaps _state1 for _state2 and starts the thorns inside the handler, so all of it
    // is visible before a frame has run.
    plate.OnTriggerEnter(Toucher());
    EXPECT_TRUE(plate.IsPressed());
    EXPECT_FALSE(up.IsActiveSelf()) << "pressed at once, before any frame";
    EXPECT_TRUE(pressed.IsActiveSelf());
    EXPECT_EQ(thorn.ActionsStarted(), 1);

    RunFrames(5);
    plate.OnTriggerEnter(Toucher());
    // Sixty frames of 0.02 s are 1.2 s: time for the spikes to finish rising, and for a second
    // start to show in the count if the repeated press had caused one.
    RunFrames(60);
    EXPECT_EQ(thorn.ActionsStarted(), 1);
    EXPECT_FALSE(up.IsActiveSelf());
    EXPECT_TRUE(pressed.IsActiveSelf());
    EXPECT_TRUE(thorn.Risen());
}

TEST_F(ObstacleActionTest, AHazardStartedBySensorAndPlateRunsTwiceAndTheDataCheckSaysSo) {
    const Engine::GameObject& prototype = Template("template:test/rotor_and_plate", ROTOR_AND_PLATE);
    // The problem is reported on the plate, under the field that points at the hazard, so the
    // check looks at the "Plate" child and not at the rotor. It works on the prototype, before
    // anything is spawned.
    EXPECT_NE(Checked(prototype, "Plate").find("_senderTrigger"), std::string::npos);
    EXPECT_NE(Checked(prototype, "Plate").find("runs twice"), std::string::npos)
        << Checked(prototype, "Plate");

    struct Case {
        bool plateToo;
        float degrees; // after 10 frames of 0.02 s at 90 deg/s
    };
    // Sensor and plate each fire once, but neither knows of the other, so the rotor gets two
    // starts and two spins turn the same bar. With no _delayStart in this rotor, 10 * 0.02 s * 90
    // = 18 degrees for one spin and 36 for both.
    for (const Case c : {Case{false, 18.0f}, Case{true, 36.0f}}) {
        Engine::GameObject& root = Spawn(prototype, Engine::Vector3(0.0f));
        Rotor& rotor = *root.GetComponent<Rotor>();
        rotor.OnTriggerEnter(Toucher());
        if (c.plateToo) {
            Part(root, "Plate").GetComponent<TriggerObstacleAction>()->OnTriggerEnter(Toucher());
        }
        RunFrames(10);
        EXPECT_EQ(rotor.ActionsStarted(), c.plateToo ? 2 : 1);
        // Half a degree is less than one frame's 1.8, so a spin that began a frame late would fail
        // here.
        EXPECT_NEAR(Turned(Part(root, "Bar").GetRotation()), c.degrees, 0.5f) << c.plateToo;
        // Each case needs a fresh rotor, with an unturned bar and a sensor that has not been used.
        Engine::Object::DestroyImmediate(&root);
    }
}

TEST_F(ObstacleActionTest, TheWindUpShowsTheMarkerThenActs) {
    // The high _speed makes the rise itself negligible: what the test times is the 0.5 s of
    // _windUp.
    Thorn& thorn = Hazard<Thorn>(R"({"name": "Thorns", "layer": "TRIGGER",
      "components": [{"type": "Thorn", "_anchorAction": "Spikes", "_speed": 100, "_targetPosition": [0, 1, 0],
                      "_windUp": 0.5, "_marker": "Marker",
                      "_sensorFirstTouch": {"path": "", "component": "BoxCollider"}},
                     {"type": "BoxCollider", "isTrigger": true, "size": [7, 2, 1]}],
      "children": [{"name": "Spikes"}, {"name": "Marker"}]})");
    const Engine::GameObject& marker = Part(thorn.GetGameObject(), "Marker").GetGameObject();
    const Engine::Transform& spikes = Part(thorn.GetGameObject(), "Spikes");
    RunFrames(1);
    // The marker is active in the template, so it is the hazard that hid it by the first frame.
    EXPECT_FALSE(marker.IsActiveSelf()) << "hidden while armed";

    thorn.OnTriggerEnter(Toucher());
    // Shown within the touch handler, with no frame in between, so the warning lasts the whole
    // wind-up.
    EXPECT_TRUE(marker.IsActiveSelf());
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(spikes.GetPosition().y, 0.0f) << "nothing strikes during the wind-up";
    // 0.6 s after the touch, 0.1 s past the wind-up: the marker has gone and the spikes have
    // already reached their target.
    RunSeconds(0.2f);
    EXPECT_FALSE(marker.IsActiveSelf());
    EXPECT_TRUE(thorn.Risen());
    // The spikes stop exactly at _targetPosition; at this speed, a step that was not limited to
    // the target would carry them beyond 1.
    EXPECT_FLOAT_EQ(spikes.GetPosition().y, 1.0f);
}

} // namespace
