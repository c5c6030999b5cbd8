#pragma once
// HazardFixture: acting hazards built from small JSON templates (a case differs from another only
// in its data), a member-like collider on any layer to touch their sensors and plates with, and
// angle readings of their parts. Frames are the physics step (0.02 s), so FrameTime is 0.02.
#include "TrackFixture.h"

#include "engine/core/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "game/Track/ObstacleAction.h"

#include <string>
#include <string_view>

namespace TestSupport {

class HazardFixture : public TrackFixture {
protected:
    /// A copy of a template made from `json` (loaded under a fresh id), at `position`.
    Engine::GameObject& Build(std::string_view json,
                              const Engine::Vector3& position = Engine::Vector3(0.0f)) {
        const std::string id = "template:test/hazard_" + std::to_string(++_built);
        return Spawn(Template(id, json), position);
    }
    template <typename T>
    T& Hazard(std::string_view json, const Engine::Vector3& position = Engine::Vector3(0.0f)) {
        T* hazard = Build(json, position).GetComponent<T>();
        EXPECT_NE(hazard, nullptr);
        return *hazard;
    }

    /// A collider standing for a member of a crowd on `layer` ("PLAYER", "ENEMY").
    Engine::Collider& Toucher(std::string_view layer = "PLAYER") {
        Engine::GameObject& member = Engine::GameObject::Create(std::string(layer) + "Member");
        member.SetLayer(Engine::Layers::NameToLayer(layer).value_or(0));
        member.GetTransform().SetPosition(Engine::Vector3(0.0f, -50.0f, -50.0f)); // away from everything
        return member.AddComponent<Engine::SphereCollider>();
    }

    /// The part `path` of `root`.
    static Engine::Transform& Part(Engine::GameObject& root, std::string_view path) {
        Engine::Transform* part = root.GetTransform().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    /// Degrees between a rotation and no rotation.
    static float Turned(const Engine::Quaternion& rotation) {
        return Engine::Rotation::Angle(rotation, Engine::QUATERNION_IDENTITY);
    }
    /// Seconds of frames at the physics step.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / STEP + 0.5f)); }

private:
    int _built = 0;
};

} // namespace TestSupport
