#pragma once
// CameraGUI: marks the interface camera, so that world-space labels can face it
// (LookAtCameraGUI). A singleton: the first one to wake registers and survives scene loads; a
// later one destroys its own object at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class CameraGUI final : public Engine::Component {
public:
    /// The registered interface camera, or nullptr.
    static CameraGUI* Instance();

    void Awake() override;

    static void Reflect(Engine::TypeBuilder<CameraGUI>&) {}

private:
    static Engine::Ref<CameraGUI> _instance;
};

} // namespace Tavrel
