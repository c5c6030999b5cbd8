#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent, and the
// ordered list of its children. Every GameObject has exactly one, as its first component; it
// cannot be removed.
//
// Local values are stored; world values are derived and cached, and the cache of a node and its
// descendants is dropped whenever a local value of the node or of an ancestor changes.
// HasChanged turns true on any such change and stays so until someone clears it (the physics
// step uses it to find bodies moved through their transforms). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Vector3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    Quaternion GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    /// Local rotation as Euler degrees, each in [0, 360).
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    /// Sets all three local values at once (one cache drop).
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    /// World scale, approximated as the product of the local scales (exact without skew).
    Vector3 GetLossyScale() const;

    Vector3 GetForward() const;
    Vector3 GetRight() const;
    Vector3 GetUp() const;
    /// Turns the object so that its +Z points along `forward` (a zero vector is ignored).
    void SetForward(const Vector3& forward);

    const Matrix4x4& GetLocalToWorldMatrix() const;
    Matrix4x4 GetWorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    /// Rotation only: directions keep their length.
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    /// Points +Z at the target, keeping +Y toward `up`; nothing happens when the target is here.
    void LookAt(const Vector3& target, const Vector3& up = VECTOR3_UP);

    Transform* GetParent() const { return _parent; }
    Transform& GetRoot();
    /// Moves the object under `parent` (null: to the scene's root). With `worldPositionStays`
    /// the world pose is kept and the local values are recomputed; otherwise the local values are
    /// kept. Parenting to itself or to a descendant is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children[static_cast<size_t>(index)]; }
    /// A descendant by slash-separated names ("Blade/Pivot"), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

private:
    friend class GameObject;
    friend class World;

    void Invalidate();
    void UpdateWorldCache() const;
    void DetachFromParent();
    void AttachTo(Transform* parent, int siblingIndex);

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable Matrix4x4 _localToWorld{1.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 _worldPosition{0.0f};
    mutable bool _cacheValid = false;
    bool _hasChanged = true;
};

} // namespace Engine
