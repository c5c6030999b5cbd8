#pragma once
// CameraColors: drives the camera's background and the scene's fog from one animatable colour.
// When it first runs `_color` takes the camera's background colour; every frame after, the
// camera's background and the fog colour are set to `_color` (so an animation of `_color` drives
// both). `_camera` unset: the camera on its own object. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace Tavrel::Palitra {

class CameraColors final : public Engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<CameraColors>& type) {
        type.Field("_color", &CameraColors::_color).Field("_camera", &CameraColors::_camera);
    }

    Engine::Color _color{1.0f}; // animatable: public so the animator may drive it
    Engine::Ref<Engine::Camera> _camera;
};

} // namespace Tavrel::Palitra
