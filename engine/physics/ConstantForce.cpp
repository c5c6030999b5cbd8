/*
 * Refuses non-finite vectors when they are set, then each fixed step turns the body-axis values
 * into world axes and adds them to the Rigidbody on the same object.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace Engine {

// One NaN or infinite component rejects the whole vector, and the calling setter keeps its
// previous value.
bool ConstantForce::Accept(const Vector3& value, const char* what) const {
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) {
        return true;
    }
    Log::Error("ConstantForce '{}': refusing a non-finite {}", GetName(), what);
    return false;
}

void ConstantForce::SetForce(const Vector3& force) {
    if (Accept(force, "force")) {
        _force = force;
    }
}

void ConstantForce::SetRelativeForce(const Vector3& force) {
    if (Accept(force, "relative force")) {
        _relativeForce = force;
    }
}

void ConstantForce::SetTorque(const Vector3& torque) {
    if (Accept(torque, "torque")) {
        _torque = torque;
    }
}

void ConstantForce::SetRelativeTorque(const Vector3& torque) {
    if (Accept(torque, "relative torque")) {
        _relativeTorque = torque;
    }
}

void ConstantForce::FixedUpdate() {
    // Retried each step while the handle is empty, so a body added later is still found.
    if (!_body) {
        _body = Ref<Rigidbody>(GetComponent<Rigidbody>());
        if (!_body) {
            return;
        }
    }
    Rigidbody& body = *_body;
    // Read afresh each step because the body turns: after a half turn about y, relative (0, 0, 10)
    // becomes world (0, 0, -10).
    const Quaternion rotation = body.GetRotation();
    body.AddForce(_force + rotation * _relativeForce);
    body.AddTorque(_torque + rotation * _relativeTorque);
}

} // namespace Engine
