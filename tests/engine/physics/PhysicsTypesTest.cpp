/*
 * Checks that physics components described in JSON become working components. A document is loaded
 * into a prototype through the template library, the Instantiator copies the prototype into the
 * world, and the copies are then inspected and stepped. The physics types must be registered
 * before a document is loaded, which the fixture's constructor sees to.
 */
#include "PhysicsFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Instantiator.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsTypes.h"

#include <nlohmann/json.hpp>

namespace {

using Engine::Vector3;

class PhysicsTypesTest : public TestSupport::PhysicsFixture {
protected:
    PhysicsTypesTest() { Engine::RegisterPhysicsTypes(); }
    // Drops the library, and what it holds, while the World and PhysicsWorld of the base fixture
    // are still alive; base members are destroyed after this body has run.
    ~PhysicsTypesTest() override { library.reset(); }

    // Malformed JSON throws in parse. Trouble with the content ends up in the problems list, which
    // callers print when the result is null.
    Engine::GameObject* Load(std::string_view json, Engine::Diagnostics& problems) {
        return library->LoadDocument(*Engine::AssetId::Parse("template:test/body"),
                                     nlohmann::json::parse(json), "body", problems);
    }

    // Declared before the library that is built on it, so it is destroyed after it.
    Engine::AssetDatabase assets;
    std::unique_ptr<Engine::TemplateLibrary> library = std::make_unique<Engine::TemplateLibrary>(assets);
};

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
    b.GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    // Two, not three: the prototype itself does not take part in the simulation.
    EXPECT_EQ(physics.GetBodyCount(), 2) << "each copy registers its own body";
    // Each copy has three colliders, but the capsule is disabled and does not count, so 2 × 2 = 4.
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
    // Placed 20 away in z and given no collider, so no contact can disturb the comparison.
    Engine::Rigidbody& reference =
        Object("Reference", Vector3(0.0f, 0.0f, 20.0f)).AddComponent<Engine::Rigidbody>(def);
    reference.AddForce(Vector3(4.0f, 0.0f, 0.0f));
    // A single step, because the reference gets its force from one call while the copies carry a
    // ConstantForce component.
    Steps(1);
    // Without this, three bodies that all stood still would pass as equal.
    ASSERT_GT(reference.GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(a.GetComponent<Engine::Rigidbody>()->GetVelocity().x, reference.GetVelocity().x);
    EXPECT_FLOAT_EQ(b.GetComponent<Engine::Rigidbody>()->GetVelocity().x, reference.GetVelocity().x);
}

// Mass 0 becomes 1, drag -1 becomes 0 and friction -2 becomes 0.5, which makes the three errors
// counted at the end.
TEST_F(PhysicsTypesTest, BadValuesFromDataFallBackWithOneErrorEach) {
    Engine::Diagnostics problems;
    Engine::GameObject* prototype = Load(R"({"components": [
        {"type": "Rigidbody", "mass": 0, "drag": -1}, {"type": "SphereCollider", "friction": -2}]})",
                                         problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    // Capturing starts after the load, so the count covers the errors logged while the copy is
    // made, not those of reading the document.
    Engine::LogCapture log;
    Engine::GameObject& copy = Engine::Instantiator::Instantiate(*prototype);
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::Rigidbody>()->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::Rigidbody>()->GetDrag(), 0.0f);
    EXPECT_FLOAT_EQ(copy.GetComponent<Engine::SphereCollider>()->GetFriction(), 0.5f);
    EXPECT_EQ(log.CountAt(Engine::LogLevel::Error), 3);
}

} // namespace
