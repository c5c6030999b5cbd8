#pragma once
// A World, a Loop and a PhysicsWorld for one test, steps of 0.02 s, and builders for the bodies
// and colliders the tests use.
#include "WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>

namespace TestSupport {

/// Records every contact hook as "<name>.<Hook>(<other object>)".
class ContactProbe : public Engine::Component {
public:
    ContactProbe(Trace& trace, std::string name) : _trace(&trace), _name(std::move(name)) {}

    std::function<void(const std::string& hook, Engine::Collider& other)> onEvent;
    Engine::Vector3 lastNormal{0.0f};
    Engine::Vector3 lastPoint{0.0f};

    void OnCollisionEnter(const Engine::Collision& collision) override {
        Collision("OnCollisionEnter", collision);
    }
    void OnCollisionStay(const Engine::Collision& collision) override {
        Collision("OnCollisionStay", collision);
    }
    void OnCollisionExit(const Engine::Collision& collision) override {
        Collision("OnCollisionExit", collision);
    }
    void OnTriggerEnter(Engine::Collider& other) override { Record("OnTriggerEnter", other); }
    void OnTriggerStay(Engine::Collider& other) override { Record("OnTriggerStay", other); }
    void OnTriggerExit(Engine::Collider& other) override { Record("OnTriggerExit", other); }

private:
    void Collision(const std::string& hook, const Engine::Collision& collision) {
        lastNormal = collision.GetContact(0).normal;
        lastPoint = collision.GetContact(0).point;
        Record(hook, collision.GetCollider());
    }
    void Record(const std::string& hook, Engine::Collider& other) {
        _trace->Add(_name + "." + hook + "(" + other.GetGameObject().GetName() + ")");
        if (onEvent) {
            onEvent(hook, other);
        }
    }

    Trace* _trace;
    std::string _name;
};

class PhysicsFixture : public WorldFixture {
protected:
    static constexpr float STEP = 0.02f;

    PhysicsFixture() {
        frameTime = STEP;
        loop.SetPhysicsHook([this](float dt) { physics.Step(dt); });
    }

    /// Runs `count` frames of one physics step each.
    void Steps(int count) { RunFrames(count); }

    Engine::GameObject& Object(const std::string& name, const Engine::Vector3& position) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    /// A dynamic ball (mass 1) with the given drag; gravity on unless told.
    Engine::Rigidbody& Ball(const std::string& name, const Engine::Vector3& position, float radius = 0.25f,
                            float drag = 0.0f, bool gravity = true) {
        Engine::GameObject& object = Object(name, position);
        Engine::RigidbodyDef def;
        def.drag = drag;
        def.useGravity = gravity;
        def.constraints = Engine::RigidbodyConstraints::FreezeRotation;
        Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>(def);
        object.AddComponent<Engine::SphereCollider>(radius);
        return body;
    }

    /// A static box of the given full size.
    Engine::BoxCollider& Box(const std::string& name, const Engine::Vector3& position,
                             const Engine::Vector3& size) {
        return Object(name, position).AddComponent<Engine::BoxCollider>(size);
    }

    /// A road tile: 10 × `thickness` × 10, top at y = 0.
    Engine::BoxCollider& Ground(float thickness = 1.0f) {
        return Box("Ground", {0.0f, -0.5f * thickness, 0.0f}, {10.0f, thickness, 10.0f});
    }

    ContactProbe& Probe(Engine::GameObject& object) {
        return object.AddComponent<ContactProbe>(trace, object.GetName());
    }

    // Declared after the World: destroyed first, so the world's teardown calls no physics.
    Engine::PhysicsWorld physics;
};

} // namespace TestSupport
