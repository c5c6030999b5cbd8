#pragma once
// GameDataFixture: a World with the game's data behind it, for one test — a scratch asset root
// the test writes records, materials and meshes into, a database and art library over it with
// every game type registered, a preference store of its own, the event bus and the game
// configuration. The run-wide caches of the game are emptied before and after.
#include "WorldFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TempTree.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Random.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/GltfWriter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "game/Crowd/HumanMeshAnimator.h"
#include "game/Crowd/HumanSkinColor.h"
#include "game/Crowd/MeshAnimationFrames.h"
#include "game/Flow/GameConfig.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/PrefsSandbox.h"
#include "game/GameTypes.h"
#include "game/Palette/UVTransform.h"

#include <memory>
#include <string>
#include <string_view>

namespace TestSupport {

class GameDataFixture : public WorldFixture {
protected:
    GameDataFixture() : tree("game-data") {
        ClearRunCaches();
        Engine::Random::InitState(1);
        Engine::RenderSettings::Reset();
        assets = std::make_unique<Engine::AssetDatabase>(std::vector<std::filesystem::path>{tree.Path()});
        Tavrel::RegisterGameTypes(*assets);
        Engine::RegisterRenderTypes();
        Engine::AssetMeshAnimation::Register(*assets);
        art = std::make_unique<Engine::ArtLibrary>(*assets);
        templates = std::make_unique<Engine::TemplateLibrary>(*assets);
        Engine::GameObject::Create("EventManager").AddComponent<Tavrel::EventManager>();
    }
    ~GameDataFixture() override {
        ClearRunCaches();
        Engine::RenderSettings::Reset();
    }

    static void ClearRunCaches() {
        Tavrel::HumanMeshAnimator::ClearCashForTests();
        Tavrel::HumanSkinColor::ClearForTests();
        Tavrel::MeshAnimationFrames::ClearForTests();
        Tavrel::Palitra::UVTransform::ClearForTests();
    }

    /// Writes a file of the scratch root (`data` ids are files at its top: "store/skins.json").
    void Write(std::string_view relative, std::string_view text) const { tree.Write(relative, text); }

    /// Writes `count` distinct frame meshes "mesh:<prefix>_<i>" (cubes of growing height).
    void WriteFrames(std::string_view prefix, int count) const {
        for (int i = 0; i < count; ++i) {
            const float height = 1.0f + 0.1f * static_cast<float>(i);
            tree.Write(
                "meshes/" + std::string(prefix) + "_" + std::to_string(i) + ".gltf",
                Engine::GltfWriter::Write(Engine::MeshPrimitives::Cube(Engine::Vector3(1.0f, height, 1.0f))));
        }
    }

    /// The frame mesh "mesh:<prefix>_<i>" as the art library shares it.
    std::shared_ptr<Engine::Mesh> Frame(std::string_view prefix, int index) const {
        return art->GetMesh("mesh:" + std::string(prefix) + "_" + std::to_string(index));
    }

    /// The data record `id` ("data:config/tuning"); fails the test when it does not load cleanly.
    template <typename T>
    T* Load(std::string_view id) {
        Engine::Diagnostics problems;
        T* record = assets->LoadData<T>(*Engine::AssetId::Parse(id), problems);
        EXPECT_NE(record, nullptr) << problems.ToString();
        EXPECT_TRUE(problems.Empty()) << problems.ToString();
        return record;
    }

    /// A copy of the template `id` ("template:member"); fails the test when it does not load.
    Engine::GameObject* Spawn(std::string_view id) {
        Engine::Diagnostics problems;
        Engine::GameObject* prototype = templates->Load(*Engine::AssetId::Parse(id), problems);
        EXPECT_NE(prototype, nullptr) << problems.ToString();
        return prototype != nullptr ? &Engine::Instantiator::Instantiate(*prototype) : nullptr;
    }

    /// A registered GameConfig holding the record `tuningId`.
    Tavrel::GameConfig& MakeConfig(std::string_view tuningId) {
        auto& config = Engine::GameObject::Create("GameConfig").AddComponent<Tavrel::GameConfig>();
        config.SetTuning(Load<Tavrel::TuningRecord>(tuningId));
        return config;
    }

    TempTree tree;
    Modules::Saves::PrefsSandbox prefs;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::ArtLibrary> art;
    std::unique_ptr<Engine::TemplateLibrary> templates;
};

} // namespace TestSupport
