/*
 * Shakes a node by adding a fading offset to its local position from a coroutine, one step per
 * frame. _written and _offset record the last step, so the next one can take it off again before
 * adding its own. Every way of ending goes through that same subtraction.
 */
#include "game/Camera/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace Tavrel {
namespace {

// Angular speeds (radians per second) of the pattern on x and y: apart, so it reads as a shudder.
constexpr float SPEED_X = 71.0f;
constexpr float SPEED_Y = 53.0f;

} // namespace

void CameraShake::ShakeMain(float amplitude, float duration) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(amplitude > 0.0f) || !(duration > 0.0f)) {
        return;
    }
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    CameraShake* shake = camera->GetComponent<CameraShake>();
    if (shake == nullptr) {
        shake = &camera->GetGameObject().AddComponent<CameraShake>();
    }
    shake->Shake(amplitude, duration);
}

void CameraShake::Shake(float amplitude, float duration) {
    if (!IsActiveAndEnabled() || !(amplitude > 0.0f) || !(duration > 0.0f)) {
        return;
    }
    // The stopped routine leaves its offset on the node; the new one removes it in its first step,
    // so restarts do not add up to a drift.
    if (_corShake.IsRunning()) {
        StopRoutine(_corShake);
    }
    _corShake = StartRoutine(Shaking(amplitude, duration));
}

void CameraShake::OnDisable() {
    if (_corShake.IsRunning()) {
        StopRoutine(_corShake);
    }
    _corShake = {};
    Settle();
}

Engine::Vector3 CameraShake::UnshakenPosition() const {
    const Engine::Vector3 current = GetTransform().GetLocalPosition();
    // Exact equality is meant: any other value shows that something else has set the pose, which
    // then holds no offset. Before the first shake _offset is zero and both branches agree.
    return current == _written ? current - _offset : current;
}

void CameraShake::Settle() {
    GetTransform().SetLocalPosition(UnshakenPosition());
    _offset = Engine::Vector3(0.0f);
    _written = GetTransform().GetLocalPosition();
}

Engine::Routine CameraShake::Shaking(float amplitude, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const Engine::Vector3 pose = UnshakenPosition();
        // Linear fade: amplitude 0.2 over 0.5 s leaves 0.1 at 0.25 s.
        const float fade = amplitude * (1.0f - elapsed / duration);
        _offset =
            Engine::Vector3(std::sin(elapsed * SPEED_X), std::sin(elapsed * SPEED_Y + 1.0f), 0.0f) * fade;
        _written = pose + _offset;
        GetTransform().SetLocalPosition(_written);
        co_await Engine::WaitForEndOfFrame();
        elapsed += std::max(0.0f, Engine::Time::DeltaTime());
    }
    Settle();
    _corShake = {};
}

} // namespace Tavrel
