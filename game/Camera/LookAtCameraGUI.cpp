/*
 * Fills an unset camera reference in Start, then aims the object at that camera's current position
 * on each Update.
 */
#include "game/Camera/LookAtCameraGUI.h"

#include "engine/core/Transform.h"

namespace Tavrel {

void LookAtCameraGUI::Start() {
    if (!_camera) {
        _camera = Engine::Ref<CameraGUI>(CameraGUI::Instance());
    }
}

void LookAtCameraGUI::Update() {
    if (const CameraGUI* camera = _camera.Get()) {
        GetTransform().LookAt(camera->GetTransform().GetPosition());
    }
}

} // namespace Tavrel
