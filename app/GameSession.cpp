#include "GameSession.h"

#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/RenderTypes.h"
#include "game/GameTypes.h"

GameSession::TypesRegistered::TypesRegistered(Engine::AssetDatabase& assets) {
    Tavrel::RegisterGameTypes(assets);
    Engine::RegisterRenderTypes();
    Engine::AssetMeshAnimation::Register(assets);
}

GameSession::GameSession(const std::vector<std::filesystem::path>& assetRoots)
    : assets(assetRoots), _typesRegistered(assets), art(assets), templates(assets),
      scenes(assets, templates) {
    loop.SetFrameEndHook([this] { scenes.Update(); });
}
