#pragma once
// GameSession: every engine service of one run of the executable, made in dependency order (the
// World first, the scene manager last) and torn down in reverse. The loop's frame-end hook runs
// the scene manager; registering the reflected types happens before any data is read.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Loop.h"
#include "engine/core/World.h"
#include "engine/render/ArtLibrary.h"

#include <filesystem>
#include <vector>

class GameSession {
public:
    explicit GameSession(const std::vector<std::filesystem::path>& assetRoots);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::World world;
    Engine::Loop loop{world};
    Engine::AssetDatabase assets;

private:
    // Registers every reflected type before the libraries below can read data.
    struct TypesRegistered {
        explicit TypesRegistered(Engine::AssetDatabase& assets);
    } _typesRegistered;

public:
    Engine::ArtLibrary art;
    Engine::TemplateLibrary templates;
    Engine::SceneManager scenes;
};
