#pragma once
// ConstantForce: adds the same force and torque to the Rigidbody on its object every physics
// step while enabled (a thrown figure's extra pull). Relative values are in the body's own axes.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Engine {

class Rigidbody;

class ConstantForce final : public Component {
public:
    /// Newtons, world axes.
    Vector3 GetForce() const { return _force; }
    void SetForce(const Vector3& force);
    /// Newtons, the body's axes.
    Vector3 GetRelativeForce() const { return _relativeForce; }
    void SetRelativeForce(const Vector3& force);
    /// Newton-metres, world axes.
    Vector3 GetTorque() const { return _torque; }
    void SetTorque(const Vector3& torque);
    /// Newton-metres, the body's axes.
    Vector3 GetRelativeTorque() const { return _relativeTorque; }
    void SetRelativeTorque(const Vector3& torque);

    void FixedUpdate() override;

private:
    bool Accept(const Vector3& value, const char* what) const;

    Vector3 _force{0.0f};
    Vector3 _relativeForce{0.0f};
    Vector3 _torque{0.0f};
    Vector3 _relativeTorque{0.0f};
    Ref<Rigidbody> _body;
};

} // namespace Engine
