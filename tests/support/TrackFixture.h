#pragma once
// TrackFixture: a World for track and level tests — physics steps of 0.02 s with the game's
// layers, the event bus, the fight point, a preference store of its own, every game type, and a
// template library over the shipped data and the generated art. The tuning is a record the test
// fills in code (`tuning`, registered through a GameConfig); gate data are made with Gate().
#include "PrefsSandbox.h"
#include "ShippedPhysicsLayers.h"
#include "WorldFixture.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/anim/AnimatorLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/RenderTypes.h"
#include "engine/text/TextTypes.h"
#include "game/Crowd/PointFight.h"
#include "game/Flow/DataGate.h"
#include "game/Flow/GameConfig.h"
#include "game/Flow/TuningRecord.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/GameTypes.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace TestSupport {

/// Counts the emissions of the bus events it was told to listen to and keeps the last argument.
class EventTally final : public Engine::Component {
public:
    void Listen(std::string_view name) {
        const std::string key(name);
        Tavrel::EventManager::StartListening(
            name, Tavrel::EventListener::Tagged(Engine::Ref<Engine::Object>(this), &_tags[key],
                                                [this, key](const Tavrel::EventArg& data) {
                                                    ++counts[key];
                                                    last[key] = data;
                                                }));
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

class TrackFixture : public WorldFixture {
protected:
    static constexpr float STEP = 0.02f;

    TrackFixture() {
        frameTime = STEP;
        Engine::Random::InitState(1);
        Tavrel::RegisterGameTypes(*assets);
        Engine::RegisterRenderTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterTextTypes();
        Engine::RegisterAnimTypes();
        Engine::RegisterAudioTypes();
        Engine::AssetMeshAnimation::Register(*assets);
        TestSupport::UseShippedPhysicsLayers(physics);
        loop.SetPhysicsHook([this](float dt) { physics.Step(dt); });
        Engine::GameObject::Create("EventManager").AddComponent<Tavrel::EventManager>();
        Engine::GameObject::Create("PointFight").AddComponent<Tavrel::PointFight>();
        events = &Engine::GameObject::Create("Events").AddComponent<EventTally>();
        Engine::GameObject::Create("GameConfig").AddComponent<Tavrel::GameConfig>().SetTuning(&tuning);
    }
    ~TrackFixture() override {
        // Levels unsubscribe from the persisted values when they go: end them while the store
        // and the tuning still exist.
        for (Engine::GameObject* root : world.GetActiveScene().GetRootGameObjects()) {
            Engine::Object::DestroyImmediate(root);
        }
        library.reset();
        animators.reset();
        art.reset();
    }

    /// Gate data with one (symbol, value) pair per side.
    Engine::DataRef<Tavrel::DataGate> Gate(std::vector<std::pair<Tavrel::TypeMathSymbol, int>> sides) {
        Tavrel::DataGate& gate = gates.emplace_back();
        for (const auto& [symbol, value] : sides) {
            gate.simbols.push_back(symbol);
            gate.values.push_back(value);
        }
        return Engine::DataRef<Tavrel::DataGate>(&gate);
    }

    /// Loads a template from JSON text under `id` ("template:..."); fails the test on problems.
    Engine::GameObject& Template(std::string_view id, std::string_view json) {
        Engine::Diagnostics problems;
        Engine::GameObject* prototype = library->LoadDocument(
            *Engine::AssetId::Parse(id), nlohmann::json::parse(json), std::string(id), problems);
        EXPECT_NE(prototype, nullptr) << problems.ToString();
        return *prototype;
    }

    /// A shipped template's prototype ("template:track/gate_two").
    Engine::GameObject& Shipped(std::string_view id) {
        Engine::Diagnostics problems;
        Engine::GameObject* prototype = library->Load(*Engine::AssetId::Parse(id), problems);
        EXPECT_NE(prototype, nullptr) << problems.ToString();
        return *prototype;
    }

    /// A copy of a prototype at a world position.
    static Engine::GameObject& Spawn(const Engine::GameObject& prototype, const Engine::Vector3& position,
                                     Engine::Transform* parent = nullptr) {
        return Engine::Instantiator::Instantiate(prototype, position, Engine::QUATERNION_IDENTITY, parent);
    }

    Modules::Saves::PrefsSandbox prefs;
    std::deque<Tavrel::DataGate> gates;
    Tavrel::TuningRecord tuning;
    // Declared after the World: destroyed first, so the world's teardown calls no physics.
    Engine::PhysicsWorld physics;
    std::unique_ptr<Engine::AssetDatabase> assets = std::make_unique<Engine::AssetDatabase>(
        std::vector<std::filesystem::path>{VORNLY_DATA_DIR, VORNLY_GENERATED_ART_DIR});
    std::unique_ptr<Engine::ArtLibrary> art = std::make_unique<Engine::ArtLibrary>(*assets);
    std::unique_ptr<Engine::AnimatorLibrary> animators = std::make_unique<Engine::AnimatorLibrary>(*assets);
    std::unique_ptr<Engine::TemplateLibrary> library = std::make_unique<Engine::TemplateLibrary>(*assets);
    EventTally* events = nullptr;
};

} // namespace TestSupport
