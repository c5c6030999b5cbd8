#pragma once
// LookAtCamera: turns its object to face the game camera every frame (world-space labels and
// markers). `_camera` defaults to the main camera when it first runs; nothing turns without one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace Tavrel {

class LookAtCamera final : public Engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<LookAtCamera>& type) {
        type.Field("_camera", &LookAtCamera::_camera);
    }

private:
    Engine::Ref<Engine::Camera> _camera;
};

} // namespace Tavrel
