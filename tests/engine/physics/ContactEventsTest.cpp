/*
 * Pins down when collision and trigger callbacks reach game objects, how often, and in what order.
 * The tests build small scenes through the fixture and attach probes, whose callbacks land in one
 * shared trace as "Receiver.Hook(Other)"; they then run physics steps and compare the trace. A
 * probe can also run a handler while events are being delivered, which is how colliders get
 * destroyed, disabled or moved to another layer in the middle of a step. The trace grows until it
 * is cleared, so a test interested in a later phase clears it after the Enter events.
 */
#include "PhysicsFixture.h"

#include "engine/core/Object.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Object;
using Engine::Vector3;
using testing::ElementsAre;

namespace {

// Adds a ready-made resting contact to the physics fixture. Tests that build their own scene skip
// RestBallOnGround and leave the ball pointer null.
class ContactEventsTest : public TestSupport::PhysicsFixture {
protected:
    // A ball resting on the ground, both probed, their Enter already seen.
    void RestBallOnGround() {
        Probe(Ground().GetGameObject());
        // At 0.26 the ball starts almost in contact with the ground, so the five steps below are
        // enough to produce the Enter.
        ball = &Ball("Ball", {0.0f, 0.26f, 0.0f});
        Probe(ball->GetGameObject());
        Steps(5);
        ASSERT_EQ(trace.Count("Ball.OnCollisionEnter(Ground)"), 1) << trace.Joined();
        ASSERT_EQ(trace.Count("Ground.OnCollisionEnter(Ball)"), 1) << trace.Joined();
        trace.Clear();
    }

    // Set by RestBallOnGround. It must not be used once a test has destroyed the ball's object.
    Engine::Rigidbody* ball = nullptr;
};

TEST_F(ContactEventsTest, EnterOnceStayWhileTouchingExitOnceWhenParted) {
    Probe(Ground().GetGameObject());
    Engine::Rigidbody& body = Ball("Ball", {0.0f, 1.0f, 0.0f});
    TestSupport::ContactProbe& probe = Probe(body.GetGameObject());
    Steps(60);
    EXPECT_EQ(trace.Count("Ball.OnCollisionEnter(Ground)"), 1);
    EXPECT_EQ(trace.Count("Ground.OnCollisionEnter(Ball)"), 1);
    // Part of the 60 steps goes into the fall, so the number of Stay events has only a lower
    // bound. What must match exactly is the count on the two sides.
    EXPECT_GT(trace.Count("Ball.OnCollisionStay(Ground)"), 30);
    EXPECT_EQ(trace.Count("Ball.OnCollisionStay(Ground)"), trace.Count("Ground.OnCollisionStay(Ball)"));
    EXPECT_EQ(trace.Count("Ball.OnCollisionExit(Ground)"), 0);
    // The ball's contact normal points from the ground to the ball, at the ground's surface.
    EXPECT_NEAR(probe.lastNormal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(probe.lastPoint.y, 0.0f, 0.02f);

    trace.Clear();
    // Five units up is too far to fall back within three steps, so the trace can hold the two Exit
    // events and nothing else.
    body.SetPosition({0.0f, 5.0f, 0.0f});
    Steps(3);
    EXPECT_THAT(trace.Entries(), ElementsAre("Ground.OnCollisionExit(Ball)", "Ball.OnCollisionExit(Ground)"));
}

TEST_F(ContactEventsTest, PairsOfAStepRunInBroadPhaseOrderBothSidesBackToBack) {
    Probe(Ground().GetGameObject());
    Probe(Ball("A", {-1.0f, 0.26f, 0.0f}).GetGameObject());
    Probe(Ball("B", {1.0f, 0.26f, 0.0f}).GetGameObject());
    // Exactly one step: a second one would add Stay events and break the full comparison of the
    // trace.
    Steps(1);
    // The ground registered first, so its side of each pair runs first.
    EXPECT_THAT(trace.Entries(), ElementsAre("Ground.OnCollisionEnter(A)", "A.OnCollisionEnter(Ground)",
                                             "Ground.OnCollisionEnter(B)", "B.OnCollisionEnter(Ground)"));
}

// One way to end a resting contact, applied between steps, together with who should still be told
// about it.
struct EndCase {
    const char* name;
    std::function<void(Engine::Rigidbody& ball)> end;
    // True where the ball's object stays alive and active, even if its collider or body is gone or
    // disabled. False where the object itself is deactivated or destroyed, because nothing on it
    // can hear the event.
    bool ballHearsExit;
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const EndCase& value, std::ostream* out) {
    *out << value.name;
}

// Joins the resting-ball scene with the parameter, so that every case starts from the same
// established contact.
class EndOfPairTest : public ContactEventsTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndOfPairTest, ExitGoesOnceToTheSidesThatRemain) {
    RestBallOnGround();
    GetParam().end(*ball);
    // Some endings show only in a later step: a layer change, for instance, is noticed when the
    // pairs are next worked out. The trace is therefore judged after three steps, whichever moment
    // the Exit came.
    Steps(3);
    EXPECT_EQ(trace.Count("Ground.OnCollisionExit(Ball)"), 1) << trace.Joined();
    EXPECT_EQ(trace.Count("Ball.OnCollisionExit(Ground)"), GetParam().ballHearsExit ? 1 : 0)
        << trace.Joined();
    EXPECT_EQ(trace.Count("Ground.OnCollisionEnter(Ball)"), 0) << trace.Joined();
    // Nothing after the exit (a destroy at the end of the frame lets one more step see the pair).
    ASSERT_FALSE(trace.Entries().empty());
    // The iterators come from separate calls to Entries(), so it has to hand out the same
    // container each time, not a copy.
    const auto exit =
        std::find(trace.Entries().begin(), trace.Entries().end(), "Ground.OnCollisionExit(Ball)");
    // The ground's side runs first, so the ball's own Exit is the one entry that may still follow.
    // A Stay before the Exit is allowed.
    for (auto entry = exit + 1; entry != trace.Entries().end(); ++entry) {
        EXPECT_EQ(*entry, "Ball.OnCollisionExit(Ground)") << trace.Joined();
    }
}

// The names end up in the gtest test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics, EndOfPairTest,
    testing::Values(
        EndCase{"ColliderDisabled",
                [](Engine::Rigidbody& b) { b.GetComponent<Engine::SphereCollider>()->SetEnabled(false); },
                true},
        EndCase{"BodyDisabled", [](Engine::Rigidbody& b) { b.SetEnabled(false); }, true},
        EndCase{"Deactivated", [](Engine::Rigidbody& b) { b.GetGameObject().SetActive(false); }, false},
        EndCase{"Destroyed", [](Engine::Rigidbody& b) { Object::Destroy(&b.GetGameObject()); }, false},
        EndCase{"DestroyedAtOnce", [](Engine::Rigidbody& b) { Object::DestroyImmediate(&b.GetGameObject()); },
                false},
        EndCase{
            "ColliderDestroyed",
            [](Engine::Rigidbody& b) { Object::DestroyImmediate(b.GetComponent<Engine::SphereCollider>()); },
            true},
        EndCase{"Relayered",
                [](Engine::Rigidbody& b) {
                    // This lambda captures nothing and cannot reach the fixture's physics member,
                    // hence the lookup through Current(). The contact already exists at this
                    // point, so the filter has to end it and not merely prevent new ones.
                    Engine::PhysicsWorld::Current().Layers().IgnoreLayerCollision(0, 9);
                    b.GetGameObject().SetLayer(9);
                },
                true},
        EndCase{"Parted",
                [](Engine::Rigidbody& b) {
                    b.SetPosition({0.0f, 3.0f, 0.0f});
                },
                true}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(ContactEventsTest, LayersThatIgnoreEachOtherNeitherTouchNorTalk) {
    physics.Layers().IgnoreLayerCollision(8, 12);
    Engine::BoxCollider& ground = Ground();
    ground.GetGameObject().SetLayer(12);
    Probe(ground.GetGameObject());
    Engine::Rigidbody& body = Ball("Ball", {0.0f, 0.5f, 0.0f});
    body.GetGameObject().SetLayer(8);
    Steps(40);
    // The two checks cover different things: falling below the ground shows there was no collision
    // response, and the empty trace shows there were no events.
    EXPECT_LT(body.GetPosition().y, -1.0f);
    EXPECT_TRUE(trace.Entries().empty()) << trace.Joined();
}

TEST_F(ContactEventsTest, TriggerMeetsAKinematicBodyOnBothSides) {
    Engine::BoxCollider& gate = Box("Gate", {0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 0.5f});
    gate.SetIsTrigger(true);
    Probe(gate.GetGameObject());
    Engine::Rigidbody& runner = Ball("Runner", {0.0f, 0.5f, -2.0f});
    runner.SetIsKinematic(true);
    Probe(runner.GetGameObject());
    for (int step = 0; step < 40; ++step) {
        // Each target builds on the position the previous step left. Forty moves of 0.1 carry the
        // runner from z = -2 to z = 2, right through the gate. The gate's depth of 0.5 alone takes
        // five steps to cross, which is where the lower bound on Stay comes from.
        runner.MovePosition(runner.GetPosition() + Vector3(0.0f, 0.0f, 0.1f));
        Steps(1);
    }
    EXPECT_NEAR(runner.GetPosition().z, 2.0f, 1e-4f);
    EXPECT_EQ(trace.Count("Gate.OnTriggerEnter(Runner)"), 1);
    EXPECT_EQ(trace.Count("Runner.OnTriggerEnter(Gate)"), 1);
    EXPECT_EQ(trace.Count("Gate.OnTriggerExit(Runner)"), 1);
    EXPECT_EQ(trace.Count("Runner.OnTriggerExit(Gate)"), 1);
    EXPECT_GE(trace.Count("Gate.OnTriggerStay(Runner)"), 5);
    // An overlap with a trigger is reported through the trigger hooks alone, never as a collision
    // as well.
    EXPECT_EQ(trace.Count("Gate.OnCollisionEnter(Runner)"), 0);
}

TEST_F(ContactEventsTest, TriggerPairsNeedABodyAndTriggersPairWithTriggers) {
    Engine::BoxCollider& sensor = Box("Sensor", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    sensor.SetIsTrigger(true);
    Probe(sensor.GetGameObject());
    // A static collider inside a static trigger: no body, no pair.
    Probe(Box("Crate", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}).GetGameObject());
    // A trigger on a kinematic body: trigger–trigger counts.
    Engine::Rigidbody& probeBody = Ball("Probe", {0.5f, 0.0f, 0.0f}, 0.25f, 0.0f, false);
    probeBody.SetIsKinematic(true);
    probeBody.GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    Steps(2);
    EXPECT_EQ(trace.Count("Sensor.OnTriggerEnter(Probe)"), 1) << trace.Joined();
    // Both directions are checked, so that a pair heard by only one side would not slip through.
    EXPECT_EQ(trace.Count("Sensor.OnTriggerEnter(Crate)"), 0) << trace.Joined();
    EXPECT_EQ(trace.Count("Crate.OnTriggerEnter(Sensor)"), 0) << trace.Joined();
}

TEST_F(ContactEventsTest, DynamicBodiesFallThroughTriggers) {
    Engine::BoxCollider& plate = Box("Plate", {0.0f, -0.25f, 0.0f}, {4.0f, 0.5f, 4.0f});
    plate.SetIsTrigger(true);
    Probe(plate.GetGameObject());
    Engine::Rigidbody& body = Ball("Ball", {0.0f, 0.5f, 0.0f});
    Steps(30);
    // The plate reaches from y = -0.5 to 0. Ending below -1 means the ball has passed all the way
    // through, so the Exit must have come as well.
    EXPECT_LT(body.GetPosition().y, -1.0f);
    EXPECT_EQ(trace.Count("Plate.OnTriggerEnter(Ball)"), 1);
    EXPECT_EQ(trace.Count("Plate.OnTriggerExit(Ball)"), 1);
}

// Three kinematic runners enter one sensor in the same step, in registration order A, B, C.
class ChangingHandlersTest : public ContactEventsTest {
protected:
    // The sensor is created first, which makes it the first side of each pair: its handler runs
    // before the runner hears the same event. No step runs here, so the Enter events fall in the
    // first step of the test itself.
    void SetUp() override {
        Engine::BoxCollider& sensor = Box("Sensor", {0.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 3.0f});
        sensor.SetIsTrigger(true);
        sensorProbe = &Probe(sensor.GetGameObject());
        for (const char* name : {"A", "B", "C"}) {
            Engine::Rigidbody& runner = Ball(name, {0.0f, 0.0f, 0.0f}, 0.25f, 0.0f, false);
            runner.SetIsKinematic(true);
            runners.push_back(&runner);
            Probe(runner.GetGameObject());
        }
        // Far apart, so that they are not in contact with each other.
        runners[0]->SetPosition({-1.0f, 0.0f, 0.0f});
        // At x = -1, 0 and 1 all three runners are still inside the sensor, which spans -1.5 to
        // 1.5.
        runners[2]->SetPosition({1.0f, 0.0f, 0.0f});
    }

    // Tests assign its onEvent to change the scene while events are being delivered.
    TestSupport::ContactProbe* sensorProbe = nullptr;
    // Indices 0, 1 and 2 are A, B and C. An entry dangles once a test has destroyed that runner.
    std::vector<Engine::Rigidbody*> runners;
};

TEST_F(ChangingHandlersTest, DestroyedAndDisabledCollidersLosePendingEvents) {
    sensorProbe->onEvent = [&](const std::string& hook, Engine::Collider& other) {
        if (hook == "OnTriggerEnter" && other.GetGameObject().GetName() == "A") {
            // A's pair is delivered first, so the events of B and C are still waiting here. B
            // loses its whole object and C only its collider; both must drop out of the queue.
            Object::DestroyImmediate(&runners[1]->GetGameObject());
            runners[2]->GetComponent<Engine::SphereCollider>()->SetEnabled(false);
        }
    };
    Steps(1);
    // A's pair runs on; B and C never entered, so they neither enter nor exit.
    EXPECT_THAT(trace.Entries(), ElementsAre("Sensor.OnTriggerEnter(A)", "A.OnTriggerEnter(Sensor)"))
        << trace.Joined();
    trace.Clear();
    // Two steps give two rounds of Stay for A. An Exit for B or C would also show up here, and
    // none is due because their Enter was never delivered.
    Steps(2);
    EXPECT_THAT(trace.Entries(), ElementsAre("Sensor.OnTriggerStay(A)", "A.OnTriggerStay(Sensor)",
                                             "Sensor.OnTriggerStay(A)", "A.OnTriggerStay(Sensor)"));
}

TEST_F(ChangingHandlersTest, AHandlerEndingItsOwnPairCutsTheOtherSideAndExitsLater) {
    sensorProbe->onEvent = [&](const std::string& hook, Engine::Collider& other) {
        // The hook name has to be tested as well: the later OnTriggerExit for B reaches this same
        // handler and must not destroy the object again.
        if (hook == "OnTriggerEnter" && other.GetGameObject().GetName() == "B") {
            Object::DestroyImmediate(&other.GetGameObject());
        }
    };
    Steps(1);
    // B's side of its pair is dropped; the sensor, which saw the Enter, gets the Exit after the
    // events already pending (C's pair), within the same step.
    EXPECT_THAT(trace.Entries(), ElementsAre("Sensor.OnTriggerEnter(A)", "A.OnTriggerEnter(Sensor)",
                                             "Sensor.OnTriggerEnter(B)", "Sensor.OnTriggerEnter(C)",
                                             "C.OnTriggerEnter(Sensor)", "Sensor.OnTriggerExit(B)"))
        << trace.Joined();
}

// The pair being told keeps its event: what the sensor's handler does on B's Enter never takes the
// step's Enter from B's side, unless B's object can no longer hear it.
struct EndedPairCase {
    const char* name;
    // A plain function pointer, so the cases cannot capture anything and get both colliders as
    // arguments.
    void (*act)(Engine::Collider& sensor, Engine::Collider& other);
    // The complete trace of the one step in delivery order, including any Exit that follows within
    // it.
    std::vector<std::string> expected;
};

// The case's name in gtest's messages (instead of the bytes of the struct).
void PrintTo(const EndedPairCase& value, std::ostream* out) {
    *out << value.name;
}

// Combines the scene of three runners in one sensor with the action to perform on B's Enter.
class SecondSideTest : public ChangingHandlersTest, public testing::WithParamInterface<EndedPairCase> {};

TEST_P(SecondSideTest, HearsItsEnterAfterTheFirstSideEndedThePair) {
    Engine::Collider& sensor = *sensorProbe->GetComponent<Engine::BoxCollider>();
    sensorProbe->onEvent = [&](const std::string& hook, Engine::Collider& other) {
        if (hook == "OnTriggerEnter" && other.GetGameObject().GetName() == "B") {
            GetParam().act(sensor, other);
        }
    };
    Steps(1);
    EXPECT_THAT(trace.Entries(), testing::ElementsAreArray(GetParam().expected)) << trace.Joined();
    trace.Clear();
    Steps(1); // nothing more is owed to or about B
    for (const std::string& entry : trace.Entries()) {
        // Searching for the single letter finds B as receiver and as the other side. It works
        // because no hook name, nor "Sensor", contains a capital B.
        EXPECT_EQ(entry.find('B'), std::string::npos) << trace.Joined();
    }
}

// The cases differ in what survives. With only a collider disabled, B's object is still active and
// hears both its Enter and its Exit; once deactivated, it hears neither. When the sensor's own
// collider goes, A and B get an Exit because they had entered, while C, whose Enter was still
// pending, appears nowhere.
INSTANTIATE_TEST_SUITE_P(
    ContactEvents, SecondSideTest,
    testing::Values(
        EndedPairCase{"OtherColliderDisabled",
                      [](Engine::Collider&, Engine::Collider& other) { other.SetEnabled(false); },
                      {"Sensor.OnTriggerEnter(A)", "A.OnTriggerEnter(Sensor)", "Sensor.OnTriggerEnter(B)",
                       "B.OnTriggerEnter(Sensor)", "Sensor.OnTriggerEnter(C)", "C.OnTriggerEnter(Sensor)",
                       "Sensor.OnTriggerExit(B)", "B.OnTriggerExit(Sensor)"}},
        // The sensor's later pairs go with its collider; the exits follow in pair order.
        EndedPairCase{"OwnColliderDisabled",
                      [](Engine::Collider& sensor, Engine::Collider&) { sensor.SetEnabled(false); },
                      {"Sensor.OnTriggerEnter(A)", "A.OnTriggerEnter(Sensor)", "Sensor.OnTriggerEnter(B)",
                       "B.OnTriggerEnter(Sensor)", "Sensor.OnTriggerExit(A)", "A.OnTriggerExit(Sensor)",
                       "Sensor.OnTriggerExit(B)", "B.OnTriggerExit(Sensor)"}},
        EndedPairCase{
            "OtherObjectDeactivated",
            [](Engine::Collider&, Engine::Collider& other) { other.GetGameObject().SetActive(false); },
            {"Sensor.OnTriggerEnter(A)", "A.OnTriggerEnter(Sensor)", "Sensor.OnTriggerEnter(B)",
             "Sensor.OnTriggerEnter(C)", "C.OnTriggerEnter(Sensor)", "Sensor.OnTriggerExit(B)"}}),
    [](const testing::TestParamInfo<EndedPairCase>& info) { return std::string(info.param.name); });

TEST_F(ChangingHandlersTest, ReLayeringInAHandlerEndsThePairNextStep) {
    physics.Layers().IgnoreLayerCollision(0, 9);
    sensorProbe->onEvent = [&](const std::string& hook, Engine::Collider& other) {
        if (hook == "OnTriggerEnter") {
            // Unlike disabling a collider, a layer change leaves the current step alone: the Enter
            // events still go out, and the filter takes effect when the next step looks at the
            // pairs. All objects stay active, so both sides of each pair hear the Exit.
            other.GetGameObject().SetLayer(9);
        }
    };
    Steps(1);
    EXPECT_EQ(trace.Count("Sensor.OnTriggerEnter(A)"), 1);
    trace.Clear();
    Steps(1);
    EXPECT_THAT(trace.Entries(),
                ElementsAre("Sensor.OnTriggerExit(A)", "A.OnTriggerExit(Sensor)", "Sensor.OnTriggerExit(B)",
                            "B.OnTriggerExit(Sensor)", "Sensor.OnTriggerExit(C)", "C.OnTriggerExit(Sensor)"))
        << trace.Joined();
}

TEST_F(ContactEventsTest, ExitCausedOutsideTheStepRunsAtOnce) {
    RestBallOnGround();
    // No step is running, so there is no queue for the Exit to wait in. It must be in the trace by
    // the time SetEnabled returns, which is why no Steps call comes before the check.
    ball->GetComponent<Engine::SphereCollider>()->SetEnabled(false);
    EXPECT_THAT(trace.Entries(), ElementsAre("Ground.OnCollisionExit(Ball)", "Ball.OnCollisionExit(Ground)"));
    trace.Clear();
    // Enabling the collider again starts a new contact, reported as an Enter although the ball has
    // hardly moved.
    ball->GetComponent<Engine::SphereCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(trace.Count("Ground.OnCollisionEnter(Ball)"), 1) << trace.Joined();
}

// The root carries the body but no collider of its own, so the contact it hears about can only
// come from the child's sphere. Both objects must be told, each once.
TEST_F(ContactEventsTest, ComponentsOfTheBodyObjectHearTheirChildColliders) {
    Ground();
    Engine::GameObject& root = Object("Member", {0.0f, 0.3f, 0.0f});
    Engine::RigidbodyDef def;
    def.constraints = Engine::RigidbodyConstraints::FreezeRotation;
    root.AddComponent<Engine::Rigidbody>(def);
    Probe(root);
    GameObject& child = GameObject::Create("Feet");
    child.GetTransform().SetParent(&root.GetTransform(), false);
    child.AddComponent<Engine::SphereCollider>(0.25f);
    Probe(child);
    Steps(5);
    EXPECT_EQ(trace.Count("Member.OnCollisionEnter(Ground)"), 1) << trace.Joined();
    EXPECT_EQ(trace.Count("Feet.OnCollisionEnter(Ground)"), 1) << trace.Joined();
    // The root comes to rest one sphere radius above the ground, which shows that the child's
    // collider really carries the parent's body.
    EXPECT_NEAR(root.GetTransform().GetPosition().y, 0.25f, 0.02f);
}

} // namespace
