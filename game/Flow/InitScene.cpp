/*
 * Hands the load to a routine, so the request goes out only once the first frame has ended, and at
 * most once per component.
 */
#include "game/Flow/InitScene.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/WaitForEndOfFrame.h"

namespace Tavrel {

void InitScene::Start() {
    StartRoutine(LoadAtEndOfFrame());
}

Engine::Routine InitScene::LoadAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    if (_started || !Engine::SceneManager::HasCurrent()) {
        co_return;
    }
    _started = true;
    (void)Engine::SceneManager::Current().LoadSceneAsync(MAIN_SCENE_INDEX);
}

} // namespace Tavrel
