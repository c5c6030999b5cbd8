/*
 * Removes one scene object as a sequence step and flags an unset reference in the data check.
 */
#include "game/Finale/DestroySceneObject.h"

#include "engine/core/NextFrame.h"

namespace Tavrel {

Engine::Routine DestroySceneObject::Do(SequenceSite site) {
    if (!_sceneObject) {
        site.Warn("DestroySceneObject", "_sceneObject", "is not set (or was destroyed); step skipped");
        co_return;
    }
    Engine::Object::Destroy(_sceneObject.Get());
    // Destruction waits for the end of the frame, so the object is gone before the sequence goes
    // on.
    co_await Engine::NextFrame();
}

void DestroySceneObject::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    if (!_sceneObject) {
        check.Warning(entry + "/_sceneObject", "the object to destroy", "none");
    }
}

void DestroySceneObject::Reflect(Engine::TypeBuilder<DestroySceneObject>& type) {
    type.Field("_sceneObject", &DestroySceneObject::_sceneObject);
}

} // namespace Tavrel
