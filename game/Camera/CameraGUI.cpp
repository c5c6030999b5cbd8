/*
 * Awake claims the static reference if it is empty; otherwise the newcomer's whole object is
 * destroyed before it can register or persist.
 */
#include "game/Camera/CameraGUI.h"

#include "engine/core/GameObject.h"

namespace Tavrel {

Engine::Ref<CameraGUI> CameraGUI::_instance;

CameraGUI* CameraGUI::Instance() {
    return _instance.Get();
}

void CameraGUI::Awake() {
    if (_instance) {
        DestroyImmediate(&GetGameObject());
        return;
    }
    _instance = Engine::Ref<CameraGUI>(this);
    DontDestroyOnLoad(&GetGameObject());
}

} // namespace Tavrel
