/*
 * Runs one routine at a time that computes the local scale from a rest value captured at wake, so
 * repeated pulses do not add up.
 */
#include "game/Track/PunchScale.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavrel {

void PunchScale::Awake() {
    _restScale = GetTransform().GetLocalScale();
}

void PunchScale::OnDisable() {
    if (_corPunch.IsRunning()) {
        StopRoutine(_corPunch);
    }
    _corPunch = {};
    GetTransform().SetLocalScale(_restScale);
}

void PunchScale::Punch() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // The old pulse must stop first, or two routines would write the scale.
    if (_corPunch.IsRunning()) {
        StopRoutine(_corPunch);
    }
    _corPunch = StartRoutine(Pulse());
}

Engine::Routine PunchScale::Pulse() {
    Engine::Transform& transform = GetTransform();
    float elapsed = 0.0f;
    while (elapsed < _duration) {
        // With the defaults, the sine peaks at 0.09 s: the swell is 0.15 and each axis stands at
        // 1.15 times rest.
        const float swell = _scale * std::sin(std::numbers::pi_v<float> * elapsed / _duration);
        transform.SetLocalScale(_restScale * (Engine::Vector3(1.0f) + _axes * swell));
        co_await Engine::WaitForEndOfFrame();
        elapsed += std::max(0.0f, Engine::Time::DeltaTime());
    }
    // The loop ends without writing the sine's end point, so the rest scale is set exactly here.
    transform.SetLocalScale(_restScale);
    _corPunch = {};
}

} // namespace Tavrel
