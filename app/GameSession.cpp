/*
 * Brings up the services of one run and connects them to the frame loop. Type registration and the
 * physics layer table are handled by a member's constructor, so they are done before the libraries
 * initialised after it read any data. The layer names then pass from the physics table to the
 * global Layers. The validator's check reads a layer file into a table of its own and leaves the
 * running one alone.
 */
#include "GameSession.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Layers.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/RenderTypes.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"

namespace {

const Engine::AssetId& LayersId() {
    static const Engine::AssetId id = *Engine::AssetId::Parse("data:physics/layers");
    return id;
}

// The physics table owns the layer names; objects, templates and masks read them from Layers.
void PublishLayerNames(const Engine::PhysicsLayers& layers) {
    // Starts at 1, so this leaves the name of layer 0 as it is.
    for (int layer = 1; layer < Engine::Layers::COUNT; ++layer) {
        Engine::Layers::SetLayerName(layer, layers.LayerToName(layer));
    }
}

} // namespace

GameSession::TypesRegistered::TypesRegistered(Engine::AssetDatabase& assets, Engine::PhysicsWorld& physics) {
    Tavrel::RegisterGameTypes(assets);
    Engine::RegisterRenderTypes();
    Engine::RegisterAnimTypes();
    Engine::RegisterAudioTypes();
    Engine::RegisterUiTypes();
    Engine::RegisterPhysicsTypes();
    Engine::AssetMeshAnimation::Register(assets);
    Engine::FontAsset::Register(assets);
    Engine::RegisterTextTypes();
    Engine::Diagnostics problems;
    if (std::optional<std::string> text = assets.ReadText(LayersId(), problems)) {
        physics.Layers().LoadFromJson(*text, LayersId().ToString());
    } else {
        // An unreadable table is logged and startup goes on with the names the physics world
        // already has.
        problems.LogAll();
    }
    PublishLayerNames(physics.Layers());
}

void GameSession::CheckPhysicsLayers(const Engine::LoadedJson& file, Engine::Diagnostics& diagnostics) {
    // The capture has to exist before the load, because the problems are picked up from what the
    // loader logs.
    Engine::LogCapture log;
    Engine::PhysicsLayers layers;
    layers.LoadFromJson(file.document.dump(), file.file);
    for (const Engine::LogCapture::Line& line : log.Lines()) {
        if (line.level == Engine::LogLevel::Warning || line.level == Engine::LogLevel::Error) {
            diagnostics.Error(file.file, "", line.text);
        }
    }
}

GameSession::GameSession(const std::vector<std::filesystem::path>& assetRoots)
    : assets(assetRoots), _typesRegistered(assets, physics), art(assets), animators(assets), fonts(assets),
      audio(assets), templates(assets), scenes(assets, templates),
      analytics(Engine::Prefs::Directory().empty() ? std::filesystem::path()
                                                   : Engine::Prefs::Directory() / "analytics.jsonl") {
    // Capturing this is sound because the session cannot be copied and the loop is its own member.
    loop.SetPhysicsHook([this](float step) { physics.Step(step); });
    loop.SetFrameEndHook([this] { scenes.Update(); });
}
