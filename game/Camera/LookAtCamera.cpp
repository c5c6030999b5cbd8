/*
 * Resolves the camera once in Start, keeping one that is already assigned, then aims the object at
 * its current position on each Update.
 */
#include "game/Camera/LookAtCamera.h"

#include "engine/core/Transform.h"

namespace Tavrel {

void LookAtCamera::Start() {
    if (!_camera) {
        _camera = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
    }
}

void LookAtCamera::Update() {
    if (const Engine::Camera* camera = _camera.Get()) {
        GetTransform().LookAt(camera->GetTransform().GetPosition());
    }
}

} // namespace Tavrel
