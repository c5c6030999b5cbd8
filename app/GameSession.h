#pragma once
// GameSession: every engine service of one run of the executable, made in dependency order (the
// World first, the scene manager last) and torn down in reverse. The loop steps the physics world
// and, at the frame's end, runs the scene manager. Registering the reflected types and reading
// the physics layers (`data:physics/layers`, whose names templates use) happen before any other
// data is read.
#include "engine/anim/AnimatorLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ArtLibrary.h"
#include "services/haptics/LogHaptics.h"

#include <filesystem>
#include <vector>

class GameSession {
public:
    explicit GameSession(const std::vector<std::filesystem::path>& assetRoots);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Checks the physics layer file for the data validator (problems as diagnostics).
    static void CheckPhysicsLayers(const Engine::LoadedJson& file, Engine::Diagnostics& diagnostics);

    Engine::World world;
    Engine::Loop loop{world};
    Engine::PhysicsWorld physics;
    Engine::AssetDatabase assets;

private:
    // Registers every reflected type and reads the layer names before the libraries below can
    // read data.
    struct TypesRegistered {
        TypesRegistered(Engine::AssetDatabase& assets, Engine::PhysicsWorld& physics);
    } _typesRegistered;

public:
    Engine::ArtLibrary art;
    Engine::AnimatorLibrary animators;
    Engine::TemplateLibrary templates;
    Engine::SceneManager scenes;
    /// The desktop's haptics: a log line per pulse.
    Services::LogHaptics haptics;
};
