#pragma once
// A World with physics steps of 0.02 s, the game's physics layers, the event bus, the fight point
// and a template library, for crowd tests. Templates are given as JSON text; crowds and members
// are built from them as the game builds them.
#include "ShippedPhysicsLayers.h"
#include "WorldFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/AssetMeshAnimation.h"
#include "game/Crowd/BaseAllDestroy.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdSkinTypes.h"
#include "game/Crowd/CrowdTypes.h"
#include "game/Crowd/Human.h"
#include "game/Crowd/HumanMeshAnimator.h"
#include "game/Crowd/HumanSkinColor.h"
#include "game/Crowd/MeshAnimationFrames.h"
#include "game/Crowd/PointFight.h"
#include "game/Flow/FlowTypes.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace CrowdTesting {

/// An end-of-crowd component that only counts how often the crowd started it.
class CountingAllDestroy final : public Tavrel::BaseAllDestroy {
public:
    int started = 0;

    static void Reflect(Engine::TypeBuilder<CountingAllDestroy>& /*type*/) {}

protected:
    Engine::Routine DelayAllDestroy() override {
        ++started;
        co_return;
    }
};

/// Counts the emissions of the bus events it was told to listen to.
class EventCounter final : public Engine::Component {
public:
    void Listen(std::string_view name) {
        const std::string key(name);
        const Tavrel::EventListener listener = Tavrel::EventListener::Tagged(
            Engine::Ref<Engine::Object>(this), &_tags[key], [this, key](const Tavrel::EventArg& data) {
                ++counts[key];
                last[key] = data;
            });
        Tavrel::EventManager::StopListening(name, listener); // listening twice counts once
        Tavrel::EventManager::StartListening(name, listener);
    }
    int Count(std::string_view name) const {
        const auto found = counts.find(std::string(name));
        return found == counts.end() ? 0 : found->second;
    }

    std::map<std::string, int> counts;
    std::map<std::string, Tavrel::EventArg> last;

private:
    std::map<std::string, char> _tags;
};

class CrowdFixture : public TestSupport::WorldFixture {
protected:
    static constexpr float STEP = 0.02f;

    CrowdFixture() {
        frameTime = STEP;
        Engine::RegisterPhysicsTypes();
        Tavrel::RegisterCrowdTypes();
        // The shipped member templates wear the mesh-swap figures and the skin colour.
        Tavrel::RegisterCrowdSkinTypes();
        Engine::AssetMeshAnimation::Register(*assets);
        // ...and a player's member names the haptic pulse of its death.
        Tavrel::RegisterFlowData(*assets);
        ClearRunCaches();
        Engine::TypeRegistry::RegisterComponent<CountingAllDestroy>("CountingAllDestroy");
        TestSupport::UseShippedPhysicsLayers(physics);
        loop.SetPhysicsHook([this](float dt) { physics.Step(dt); });
        Engine::GameObject::Create("EventManager").AddComponent<Tavrel::EventManager>();
        Engine::GameObject::Create("PointFight").AddComponent<Tavrel::PointFight>();
        events = &Engine::GameObject::Create("Events").AddComponent<EventCounter>();
    }
    ~CrowdFixture() override {
        library.reset();
        ClearRunCaches();
    }

    /// Empties the game's run-wide look-ups of skins, colours and clip frames, which would
    /// otherwise outlive this test's assets.
    static void ClearRunCaches() {
        Tavrel::HumanMeshAnimator::ClearCashForTests();
        Tavrel::HumanSkinColor::ClearForTests();
        Tavrel::MeshAnimationFrames::ClearForTests();
    }

    /// Loads a template from JSON text under `id` ("template:..."); fails the test if it has problems.
    Engine::GameObject& Template(std::string_view id, std::string_view json) {
        Engine::Diagnostics problems;
        Engine::GameObject* prototype = library->LoadDocument(
            *Engine::AssetId::Parse(id), nlohmann::json::parse(json), std::string(id), problems);
        EXPECT_NE(prototype, nullptr) << problems.ToString();
        return *prototype;
    }

    /// A member template: a body (mass 1, drag 3.5, rotation frozen) and a sphere of radius 0.22
    /// with its centre 0.22 up; `type` is the Human subclass; `extra` adds fields to it.
    Engine::GameObject& MemberTemplate(std::string_view id, std::string_view layer, std::string_view type,
                                       std::string_view extra = "") {
        const std::string json = std::string(R"({"layer": ")") + std::string(layer) + R"(", "components": [
            {"type": "Rigidbody", "mass": 1, "drag": 3.5, "constraints": "FreezeRotation"},
            {"type": "SphereCollider", "radius": 0.22, "center": [0, 0.22, 0]},
            {"type": ")" + std::string(type) +
                                 R"(", "_rb": "", "_coll": "", "_sphere": "")" +
                                 (extra.empty() ? "" : ", " + std::string(extra)) + "}]}";
        return Template(id, json);
    }

    /// A copy of a template at a world position.
    Engine::GameObject& Spawn(const Engine::GameObject& prototype, const Engine::Vector3& position,
                              Engine::Transform* parent = nullptr) {
        return Engine::Instantiator::Instantiate(prototype, position,
                                                 Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), parent);
    }

    /// A crowd object at `position` holding copies of `member` at the given local positions, with
    /// a CountingAllDestroy; the crowd sets itself up at the next frame phase (Start).
    Tavrel::Crowd& CrowdOf(const std::string& name, const Engine::Vector3& position,
                           const Engine::GameObject& member, const std::vector<Engine::Vector3>& places) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        for (const Engine::Vector3& place : places) {
            Spawn(member, position + place, &object.GetTransform());
        }
        object.AddComponent<CountingAllDestroy>();
        return object.AddComponent<Tavrel::Crowd>();
    }

    static int Started(const Tavrel::Crowd& crowd) {
        return crowd.GetComponent<CountingAllDestroy>()->started;
    }

    // Declared after the World: destroyed first, so the world's teardown calls no physics.
    Engine::PhysicsWorld physics;
    // The shipped data and the generated art, for tests that load the game's own templates.
    std::unique_ptr<Engine::AssetDatabase> assets = std::make_unique<Engine::AssetDatabase>(
        std::vector<std::filesystem::path>{VORNLY_DATA_DIR, VORNLY_GENERATED_ART_DIR});
    std::unique_ptr<Engine::TemplateLibrary> library = std::make_unique<Engine::TemplateLibrary>(*assets);
    EventCounter* events = nullptr;
};

} // namespace CrowdTesting
