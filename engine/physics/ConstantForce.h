#pragma once
// ConstantForce: adds the same force and torque to the Rigidbody on its object every physics
// step while enabled (a thrown figure's extra pull). Relative values are in the body's own axes.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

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

    ConstantForce() = default;
    /// Copies the forces; the copy finds its own body.
    ConstantForce(const ConstantForce& other)
        : Component(other), _force(other._force), _relativeForce(other._relativeForce),
          _torque(other._torque), _relativeTorque(other._relativeTorque) {}
    ConstantForce& operator=(const ConstantForce&) = delete;

    void FixedUpdate() override;

    /// Data fields: force, relativeForce, torque, relativeTorque.
    static void Reflect(TypeBuilder<ConstantForce>& type) {
        type.Field("force", &ConstantForce::_force)
            .Field("relativeForce", &ConstantForce::_relativeForce)
            .Field("torque", &ConstantForce::_torque)
            .Field("relativeTorque", &ConstantForce::_relativeTorque);
    }

private:
    bool Accept(const Vector3& value, const char* what) const;

    Vector3 _force{0.0f};
    Vector3 _relativeForce{0.0f};
    Vector3 _torque{0.0f};
    Vector3 _relativeTorque{0.0f};
    Ref<Rigidbody> _body;
};

} // namespace Engine
