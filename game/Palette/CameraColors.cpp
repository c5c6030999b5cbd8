/*
 * Copies one colour each frame to the camera background and to the global fog.
 */
#include "game/Palette/CameraColors.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"

namespace Tavrel::Palitra {

void CameraColors::Start() {
    if (!_camera) {
        _camera = Engine::Ref<Engine::Camera>(GetComponent<Engine::Camera>());
    }
    if (const Engine::Camera* camera = _camera.Get()) {
        _color = camera->backgroundColor;
    }
}

void CameraColors::Update() {
    if (Engine::Camera* camera = _camera.Get()) {
        camera->backgroundColor = _color;
    }
    // Runs even without a camera, and overwrites within a frame any fog colour that
    // PalitraManager::Apply has set.
    Engine::RenderSettings::Get().fogColor = _color;
}

} // namespace Tavrel::Palitra
