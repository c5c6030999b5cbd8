/*
 * Replaces the loaded scenes with a named one as a script step that does not follow the load's
 * progress. Do turns away an empty name or an absent manager before requesting anything, and
 * CheckData reports the same empty name from the data alone.
 */
#include "game/Finale/LoadScene.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/NextFrame.h"

namespace Tavrel {

Engine::Routine LoadScene::Do(SequenceSite site) {
    if (_scene.empty()) {
        site.Warn("LoadScene", "_scene", "is empty; step skipped");
        co_return;
    }
    if (!Engine::SceneManager::HasCurrent()) {
        site.Warn("LoadScene", "_scene", "cannot load: there is no scene manager; step skipped");
        co_return;
    }
    // The returned operation is dropped, so a failed load is not noticed here.
    Engine::SceneManager::Current().LoadSceneAsync(_scene, Engine::LoadSceneMode::Single);
    co_await Engine::NextFrame();
}

void LoadScene::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    if (_scene.empty()) {
        check.Warning(entry + "/_scene", "the name of the scene to load", "\"\"");
    }
}

void LoadScene::Reflect(Engine::TypeBuilder<LoadScene>& type) {
    type.Field("_scene", &LoadScene::_scene);
}

} // namespace Tavrel
