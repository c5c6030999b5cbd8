/*
 * Copies the main camera's z plus a fixed lead into its own position each frame, once Start or a
 * later Update has found the camera.
 */
#include "game/Track/LavaFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tavrel {

void LavaFX::FindCamera() {
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        cam = Engine::Ref<Engine::GameObject>(&camera->GetGameObject());
    }
}

void LavaFX::Start() {
    FindCamera();
}

void LavaFX::Update() {
    // This also covers a followed camera that was destroyed: the lava then takes up the new main
    // camera.
    if (cam.Get() == nullptr) {
        FindCamera();
    }
    const Engine::GameObject* camera = cam.Get();
    if (camera == nullptr) {
        // The flag is never reset, so losing the camera again later gives no second warning.
        if (!_warned) {
            _warned = true;
            Engine::Log::Warning("LavaFX '{}': there is no main camera to follow; the lava holds still",
                                 GetGameObject().GetName());
        }
        return;
    }
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 own = transform.GetPosition();
    // With the camera at z 20 the lava stands at z 75.
    transform.SetPosition(Engine::Vector3(own.x, own.y, camera->GetTransform().GetPosition().z + AHEAD));
}

} // namespace Tavrel
