#pragma once
// LookAtCameraGUI: turns its object to face the interface camera every frame. `_camera` defaults
// to CameraGUI::Instance() when it first runs; nothing turns without one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Camera/CameraGUI.h"

namespace Tavrel {

class LookAtCameraGUI final : public Engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<LookAtCameraGUI>& type) {
        type.Field("_camera", &LookAtCameraGUI::_camera);
    }

private:
    Engine::Ref<CameraGUI> _camera;
};

} // namespace Tavrel
