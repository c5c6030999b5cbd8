#include "game/Finale/LoadSceneAsync.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/WaitUntil.h"

namespace Tavrel {

namespace {
constexpr std::string_view STEP = "LoadSceneAsync";
}

Engine::Routine LoadSceneAsync::Do(SequenceSite site) {
    if (_scene.empty()) {
        site.Warn(STEP, "_scene", "is empty; step skipped");
        co_return;
    }
    if (!Engine::SceneManager::HasCurrent()) {
        site.Warn(STEP, "_scene", "cannot load: there is no scene manager; step skipped");
        co_return;
    }
    const Engine::AsyncOperation load =
        Engine::SceneManager::Current().LoadSceneAsync(_scene, Engine::LoadSceneMode::Additive);
    _asyncOperation = load;
    // A manager that goes away takes its queue with it: the load would never be done. The wait is
    // a named local: a temporary holding a capture inside co_await is destroyed twice by GCC 12.
    const Engine::WaitUntil loaded([load] { return load.IsDone() || !Engine::SceneManager::HasCurrent(); });
    co_await loaded;
    if (!load.IsDone() || load.Failed()) {
        site.Warn(STEP, "_scene", "'" + _scene + "' could not be loaded; step ended");
    }
}

void LoadSceneAsync::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    if (_scene.empty()) {
        check.Warning(entry + "/_scene", "the name of the scene to load", "\"\"");
    }
}

void LoadSceneAsync::Reflect(Engine::TypeBuilder<LoadSceneAsync>& type) {
    type.Field("_scene", &LoadSceneAsync::_scene);
}

} // namespace Tavrel
