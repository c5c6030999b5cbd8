/*
 * Follows physics components from JSON template to running simulation. Load turns a document into
 * a prototype and collects problems, Instantiator makes live copies of it, and the tests read the
 * copies' settings and step them. Values out of range must become warnings with a usable
 * replacement, never a failed load. The types have to be registered before the first Load, which
 * the fixture's constructor sees to.
 */
#include "PhysicsFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Instantiator.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsTypes.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {

using Engine::Vector3;

class PhysicsTypesTest : public TestSupport::PhysicsFixture {
protected:
    PhysicsTypesTest() { Engine::RegisterPhysicsTypes(); }
    // Drops the library before any member or base is torn down, so the asset database it was built
    // on and the physics world still exist.
    ~PhysicsTypesTest() override { library.reset(); }

    // Returns null when the document cannot be loaded, so callers assert on the pointer first.
    // "body" is the source name that starts each problem line. Malformed JSON throws from parse
    // instead of being reported in problems.
    Engine::GameObject* Load(std::string_view json, Engine::Diagnostics& problems) {
        return library->LoadDocument(*Engine::AssetId::Parse("template:test/body"),
                                     nlohmann::json::parse(json), "body", problems);
    }

    Engine::AssetDatabase assets;
    // Must stay declared after assets, because members are initialised in order and this one takes
    // a reference to it.
    std::unique_ptr<Engine::TemplateLibrary> library = std::make_unique<Engine::TemplateLibrary>(assets);
};

// Sizes and masses outside the declared ranges (the radius that overflowed the broad phase, a
// negative one, a zero mass): each is named as a warning at its pointer, the template still loads
// with the bound in place, and a step with the giant ball neither hangs nor allocates without end.
TEST_F(PhysicsTypesTest, OutOfRangeSizesAndMassesLoadClampedWithAWarningEach) {
    Engine::Diagnostics problems;
    Engine::GameObject* prototype = Load(R"({"components": [
        {"type": "Rigidbody", "mass": -3},
        {"type": "SphereCollider", "radius": 1e30},
        {"type": "CapsuleCollider", "radius": -1, "height": 1e10},
        {"type": "BoxCollider", "size": [1, -2, 3]}]})",
                                         problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    EXPECT_EQ(problems.ErrorCount(), 0) << problems.ToString();
    // The whole text is compared, so wording, order and number format all count. The order is not
    // that of the JSON: height is reported before radius. In "size/1" the index means the y
    // component.
    EXPECT_EQ(
        problems.ToString(),
        "body: /components/0/mass: expected between 0.001 and 1000000, found the number -3; using 0.001\n"
        "body: /components/1/radius: expected between 0 and 5, found the number 1e+30; using 5\n"
        "body: /components/2/height: expected between 0 and 1000, found the number 10000000000; using 1000\n"
        "body: /components/2/radius: expected between 0 and 5, found the number -1; using 0\n"
        "body: /components/3/size/1: expected between 0 and 1000, found the number -2; using 0");
    Engine::GameObject& copy = Engine::Instantiator::Instantiate(*prototype);
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::Rigidbody>()->GetMass(), 0.001f);
    // Ties the literal 5 in the message to the collider's own limit.
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::SphereCollider>()->GetRadius(), Engine::Collider::MAX_RADIUS);
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::BoxCollider>()->GetSize().y, 0.0f);
    physics.Step(0.02f);

    // Flung to infinity: out of the grid with one warning per collider, not one per step.
    Engine::LogCapture log;
    // The largest finite float, because an infinite velocity would be refused and the body would
    // not be flung at all.
    copy.GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(std::numeric_limits<float>::max()));
    physics.Step(0.02f);
    physics.Step(0.02f);
    // The copy has three colliders and two steps ran, so one warning per step would give 6.
    EXPECT_EQ(log.Count("has no finite bounds"), 3) << log.Text();
}

TEST_F(PhysicsTypesTest, CopiesOfATemplateCarryItsSettingsAndSimulateOnTheirOwn) {
    Engine::Diagnostics problems;
    Engine::GameObject* prototype = Load(R"({"components": [
        {"type": "Rigidbody", "mass": 2, "drag": 3.5, "useGravity": false, "constraints": "FreezeRotation"},
        {"type": "SphereCollider", "radius": 0.22, "center": [0, 0.22, 0], "friction": 0.25},
        {"type": "CapsuleCollider", "enabled": false, "radius": 0.3, "height": 1.2, "axis": "Z"},
        {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 3]},
        {"type": "ConstantForce", "force": [4, 0, 0]}]})",
                                         problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    Engine::GameObject& a = Engine::Instantiator::Instantiate(*prototype);
    Engine::GameObject& b = Engine::Instantiator::Instantiate(*prototype);
    // Moves the second copy clear of the first, so no contact between them can disturb the
    // velocities compared below.
    b.GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    // Two and not three: the prototype has a Rigidbody as well, but it does not take part in the
    // simulation.
    EXPECT_EQ(physics.GetBodyCount(), 2) << "each copy registers its own body";
    // Each copy brings three colliders, but its capsule is disabled and not counted, which leaves
    // 2 × 2.
    EXPECT_EQ(physics.GetColliderCount(), 4);

    const Engine::Rigidbody& body = *a.GetComponent<Engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body.GetMass(), 2.0f);
    EXPECT_FLOAT_EQ(body.GetDrag(), 3.5f);
    EXPECT_FALSE(body.GetUseGravity());
    EXPECT_EQ(body.GetConstraints(), Engine::RigidbodyConstraints::FreezeRotation);
    const Engine::SphereCollider& sphere = *a.GetComponent<Engine::SphereCollider>();
    EXPECT_FLOAT_EQ(sphere.GetRadius(), 0.22f);
    EXPECT_FLOAT_EQ(sphere.GetCenter().y, 0.22f);
    EXPECT_FLOAT_EQ(sphere.GetFriction(), 0.25f);
    const Engine::CapsuleCollider& capsule = *a.GetComponent<Engine::CapsuleCollider>();
    EXPECT_FALSE(capsule.IsEnabled());
    EXPECT_EQ(capsule.GetAxis(), Engine::CapsuleCollider::Axis::Z);
    EXPECT_FLOAT_EQ(capsule.GetHeight(), 1.2f);
    EXPECT_TRUE(a.GetComponent<Engine::BoxCollider>()->IsTrigger());
    EXPECT_FLOAT_EQ(a.GetComponent<Engine::BoxCollider>()->GetSize().z, 3.0f);

    // The same body made in code: the copies move as it does (mass and drag came from data).
    Engine::RigidbodyDef def;
    def.mass = 2.0f;
    def.drag = 3.5f;
    def.useGravity = false;
    Engine::Rigidbody& reference =
        Object("Reference", Vector3(0.0f, 0.0f, 20.0f)).AddComponent<Engine::Rigidbody>(def);
    // Stands in for the template's ConstantForce. AddForce lasts for one step, so the comparison
    // holds only for the single step run next.
    reference.AddForce(Vector3(4.0f, 0.0f, 0.0f));
    Steps(1);
    // Without this, three bodies that never moved would pass as equal.
    ASSERT_GT(reference.GetVelocity().x, 0.0f);
    // Comparing with a reference body spares the test from knowing in which order force and drag
    // are applied.
    EXPECT_FLOAT_EQ(a.GetComponent<Engine::Rigidbody>()->GetVelocity().x, reference.GetVelocity().x);
    EXPECT_FLOAT_EQ(b.GetComponent<Engine::Rigidbody>()->GetVelocity().x, reference.GetVelocity().x);
}

TEST_F(PhysicsTypesTest, BadValuesFromDataFallBackWithOneWarningEach) {
    Engine::Diagnostics problems;
    Engine::GameObject* prototype = Load(R"({"components": [
        {"type": "Rigidbody", "mass": 0, "drag": -1}, {"type": "SphereCollider", "friction": -2}]})",
                                         problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    EXPECT_EQ(problems.ErrorCount(), 0) << problems.ToString();
    // One problem each for mass, drag and friction.
    EXPECT_EQ(problems.Count(), 3) << problems.ToString();
    // Capturing starts after the load, so only what instantiating the copy logs is counted.
    Engine::LogCapture log;
    Engine::GameObject& copy = Engine::Instantiator::Instantiate(*prototype);
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::Rigidbody>()->GetMass(), 1.0f); // the default
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::Rigidbody>()->GetDrag(), 0.0f);
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::SphereCollider>()->GetFriction(), 0.0f);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 0) << log.Text();
}

} // namespace
