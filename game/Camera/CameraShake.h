#pragma once
// CameraShake: a short shake of the game camera (a tower's fall). The camera's local position
// gets an offset that fades from `amplitude` to 0 over `duration` seconds of game time, along a
// fixed pattern of sines (no random numbers: a shake never changes a seeded run).
//
// The camera rig moves its root and its animator poses the camera itself, so the shake leaves
// the pose it finds: each frame it takes the camera's local position back off its own last offset
// only when nothing else has written it since, and writes that pose plus the new offset. A new
// shake replaces a running one. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class CameraShake final : public Engine::Component {
public:
    /// Shakes the main camera (Engine::Camera::Main), adding a CameraShake to it the first time;
    /// nothing without a main camera or for a non-positive amplitude or duration.
    static void ShakeMain(float amplitude, float duration);

    /// Starts a shake of this object's local position (units, seconds).
    void Shake(float amplitude, float duration);
    bool IsShaking() const { return _corShake.IsRunning(); }

    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<CameraShake>& /*type*/) {}

private:
    Engine::Routine Shaking(float amplitude, float duration);
    /// The pose without this shake's offset (what the rig or its animator last wrote).
    Engine::Vector3 UnshakenPosition() const;
    void Settle();

    Engine::RoutineHandle _corShake;
    Engine::Vector3 _offset{0.0f};
    Engine::Vector3 _written{0.0f}; // the local position this shake wrote last
};

} // namespace Tavrel
