#include "game/Finale/UnLoadSceneAsync.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/NextFrame.h"

namespace Tavrel {

Engine::Routine UnLoadSceneAsync::Do(SequenceSite site) {
    if (_scene.empty()) {
        site.Warn("UnLoadSceneAsync", "_scene", "is empty; step skipped");
        co_return;
    }
    if (!Engine::SceneManager::HasCurrent()) {
        site.Warn("UnLoadSceneAsync", "_scene", "cannot unload: there is no scene manager; step skipped");
        co_return;
    }
    Engine::SceneManager::Current().UnloadSceneAsync(_scene);
    co_await Engine::NextFrame();
}

void UnLoadSceneAsync::Reflect(Engine::TypeBuilder<UnLoadSceneAsync>& type) {
    type.Field("_scene", &UnLoadSceneAsync::_scene);
}

} // namespace Tavrel
