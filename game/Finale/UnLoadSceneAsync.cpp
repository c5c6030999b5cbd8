/*
 * Asks the scene manager to unload a scene and yields one frame; both guards end the step before
 * the request and without that frame's wait.
 */
#include "game/Finale/UnLoadSceneAsync.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/NextFrame.h"

namespace Tavrel {

Engine::Routine UnLoadSceneAsync::Do(SequenceSite site) {
    if (_scene.empty()) {
        site.Warn("UnLoadSceneAsync", "_scene", "is empty; step skipped");
        co_return;
    }
    // Current() is used directly below, so the manager's presence is tested first.
    if (!Engine::SceneManager::HasCurrent()) {
        site.Warn("UnLoadSceneAsync", "_scene", "cannot unload: there is no scene manager; step skipped");
        co_return;
    }
    Engine::SceneManager::Current().UnloadSceneAsync(_scene);
    co_await Engine::NextFrame();
}

void UnLoadSceneAsync::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    if (_scene.empty()) {
        // Reports ahead of play the same empty name that makes Do skip the step.
        check.Warning(entry + "/_scene", "the name of the scene to unload", "\"\"");
    }
}

void UnLoadSceneAsync::Reflect(Engine::TypeBuilder<UnLoadSceneAsync>& type) {
    type.Field("_scene", &UnLoadSceneAsync::_scene);
}

} // namespace Tavrel
