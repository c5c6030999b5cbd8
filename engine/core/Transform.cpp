/*
 * Keeps each node's local position, rotation and scale and derives its world pose on demand.
 * Setters write local values and mark the whole subtree stale, and world getters rebuild the cache
 * through the parent chain when next asked. World setters first convert their input into the
 * parent's space, then go through the local setters. Hierarchy edits are a detach followed by an
 * attach, with the node in no sibling list in between.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace Engine {
namespace {

// Builds translation * rotation * scale. Scaling the rotation's columns applies the scale first,
// along the node's own axes: with position (1,0,0), no rotation and scale 2, the point (1,0,0)
// lands on (3,0,0).
Matrix4x4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 matrix = glm::mat4_cast(rotation);
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = Vector4(position, 1.0f);
    return matrix;
}

// Yields 0 for a divisor near zero, so a flattened parent axis can't put infinities or NaN into a
// local scale.
float SafeDivide(float value, float by) {
    return std::fabs(by) < 1e-12f ? 0.0f : value / by;
}

} // namespace

// Walks the whole subtree even where a node is stale already: its changed flag may have been
// cleared since, and must be raised again.
void Transform::Invalidate() {
    _cacheValid = false;
    _hasChanged = true;
    for (Transform* child : _children) {
        child->Invalidate();
    }
}

// Relies on a valid node having valid ancestors, which holds because Invalidate reaches every
// descendant. That is why one flag check is enough to skip the climb.
void Transform::UpdateWorldCache() const {
    if (_cacheValid) {
        return;
    }
    const Matrix4x4 local = Compose(_localPosition, _localRotation, _localScale);
    if (_parent != nullptr) {
        _parent->UpdateWorldCache();
        _localToWorld = _parent->_localToWorld * local;
        // Rotation is chained separately instead of being extracted from the matrix, whose columns
        // also carry scale. Normalizing stops rounding errors from building up down a deep chain.
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _worldPosition = Vector3(_localToWorld[3]);
    _cacheValid = true;
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // The stored quaternion must stay unit length, as Compose turns it straight into a matrix and
    // a longer one would distort the result.
    _localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    Invalidate();
}

Vector3 Transform::GetLocalEulerAngles() const {
    return Rotation::EulerAngles(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Rotation::Euler(degrees));
}

// Leaves the scale alone and walks the subtree once, where two separate setters would walk it
// twice.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    Invalidate();
}

Vector3 Transform::GetPosition() const {
    UpdateWorldCache();
    return _worldPosition;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const {
    UpdateWorldCache();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent * local, so the local part is inverse(parent) * world. The order
    // matters, since quaternion products don't commute.
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->GetRotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (_parent != nullptr) {
        SetLocalPositionAndRotation(_parent->InverseTransformPoint(position),
                                    glm::inverse(_parent->GetRotation()) * rotation);
    } else {
        SetLocalPositionAndRotation(position, rotation);
    }
}

Vector3 Transform::GetEulerAngles() const {
    return Rotation::EulerAngles(GetRotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Rotation::Euler(degrees));
}

// Multiplies up the chain on every call, as this value isn't cached: a local scale of 2 under a
// parent of 3 gives 6.
Vector3 Transform::GetLossyScale() const {
    Vector3 scale = _localScale;
    for (const Transform* node = _parent; node != nullptr; node = node->_parent) {
        scale *= node->_localScale;
    }
    return scale;
}

Vector3 Transform::GetForward() const {
    return GetRotation() * VECTOR3_FORWARD;
}
Vector3 Transform::GetRight() const {
    return GetRotation() * VECTOR3_RIGHT;
}
Vector3 Transform::GetUp() const {
    return GetRotation() * VECTOR3_UP;
}

void Transform::SetForward(const Vector3& forward) {
    // Compares the squared length, so vectors shorter than about 1e-6 count as having no direction
    // and leave the rotation as it was.
    if (glm::dot(forward, forward) < 1e-12f) {
        return;
    }
    SetRotation(Rotation::LookRotation(forward, VECTOR3_UP));
}

// The reference points into the cache, so a later rebuild changes what it shows. Copy the matrix
// to keep a pose.
const Matrix4x4& Transform::GetLocalToWorldMatrix() const {
    UpdateWorldCache();
    return _localToWorld;
}

// Inverts the matrix anew on each call. Callers converting many points should fetch it once.
Matrix4x4 Transform::GetWorldToLocalMatrix() const {
    return glm::inverse(GetLocalToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(GetLocalToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(GetWorldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return GetRotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(GetRotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    // With w = 0 the translation column drops out; TransformPoint passes 1 to include it.
    return Vector3(GetLocalToWorldMatrix() * Vector4(vector, 0.0f));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // The offset is turned but not scaled, so a step of 2 moves the object 2 world units
        // whatever its scale.
        SetPosition(GetPosition() + TransformDirection(translation));
    } else {
        SetPosition(GetPosition() + translation);
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Rotation::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes. The parent's rotation stays
        // out of it, so the local value can be changed directly. In the other branch, multiplying
        // on the left turns about the world axes.
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * GetRotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 direction = target - GetPosition();
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(Rotation::LookRotation(direction, up));
}

Transform& Transform::GetRoot() {
    Transform* node = this;
    while (node->_parent != nullptr) {
        node = node->_parent;
    }
    return *node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->_parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

// Leaves the node in neither a sibling list nor the scene's roots, so AttachTo has to follow. The
// cache isn't touched here.
void Transform::DetachFromParent() {
    GameObject& object = GetGameObject();
    if (_parent != nullptr) {
        // From the back: the newest children (spawned members, effects) tend to leave first.
        auto& siblings = _parent->_children;
        auto found = std::find(siblings.rbegin(), siblings.rend(), this);
        if (found != siblings.rend()) {
            // Turns the reverse iterator into a forward one to the same element: for B in [A, B,
            // C], found.base() points at C, while next(found).base() points at B.
            siblings.erase(std::next(found).base());
        }
        _parent = nullptr;
    } else {
        object.GetScene().RemoveRoot(object);
    }
}

// Expects a detached node: the root branch doesn't write _parent and counts on DetachFromParent
// having cleared it. Under a parent, a negative index or one past the end appends.
void Transform::AttachTo(Transform* parent, int siblingIndex) {
    GameObject& object = GetGameObject();
    if (parent == nullptr) {
        object.GetScene().AddRoot(object, siblingIndex);
        return;
    }
    _parent = parent;
    auto& siblings = parent->_children;
    if (siblingIndex < 0 || siblingIndex >= static_cast<int>(siblings.size())) {
        siblings.push_back(this);
    } else {
        siblings.insert(siblings.begin() + siblingIndex, this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& object = GetGameObject();
    if (parent == _parent || object.IsDestroying()) {
        return;
    }
    // IsChildOf starts at the node itself, so this one test catches both self-parenting and
    // cycles, which would make the upward walks endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Transform '{}': cannot be parented to itself or to its own descendant '{}'",
                   object.GetName(), parent->GetGameObject().GetName());
        return;
    }
    if (parent != nullptr && parent->GetGameObject().IsDestroying()) {
        Log::Error("Transform '{}': cannot be parented to the destroyed '{}'", object.GetName(),
                   parent->GetGameObject().GetName());
        return;
    }

    // Taken before detaching, while the old parent chain can still supply them.
    const Vector3 worldPosition = GetPosition();
    const Quaternion worldRotation = GetRotation();
    const Vector3 lossyScale = GetLossyScale();

    DetachFromParent();
    if (parent != nullptr && &parent->GetGameObject().GetScene() != &object.GetScene()) {
        // A child always lives in its parent's scene.
        object._world->MoveToScene(object, parent->GetGameObject().GetScene());
    }
    AttachTo(parent, -1);

    if (worldPositionStays) {
        if (parent != nullptr) {
            const Vector3 parentScale = parent->GetLossyScale();
            // Fields are written directly so that the subtree is invalidated once, below. Just the
            // new parent's pose is read here, since this node's cache still describes the old
            // place. A world scale of 6 under a parent scale of 3 becomes a local 2.
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = glm::normalize(glm::inverse(parent->GetRotation()) * worldRotation);
            _localScale =
                Vector3(SafeDivide(lossyScale.x, parentScale.x), SafeDivide(lossyScale.y, parentScale.y),
                        SafeDivide(lossyScale.z, parentScale.z));
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = lossyScale;
        }
    }
    // Needed even when the local values were kept, because the new parent alone changes the world
    // pose of the whole subtree.
    Invalidate();
    object._world->PropagateActive(object);
}

// Takes the first child with a matching name at each level and doesn't go back to try a namesake.
// Empty segments are skipped, so "Blade//Pivot" equals "Blade/Pivot", and an empty path returns
// this node.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (const Transform* child : node->_children) {
            if (child->GetGameObject().GetName() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
    }
    return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
    if (_parent != nullptr) {
        auto& siblings = _parent->_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    return GetGameObject().GetScene().RootIndexOf(GetGameObject());
}

// The index counts after removal: moving A to 1 in [A, B, C] gives [B, A, C]. Negative values are
// clamped to 0 because AttachTo would take them as "append". Sibling order doesn't affect the
// pose, so nothing is invalidated.
void Transform::SetSiblingIndex(int index) {
    GameObject& object = GetGameObject();
    if (_parent != nullptr) {
        Transform* parent = _parent;
        DetachFromParent();
        AttachTo(parent, std::max(index, 0));
    } else {
        Scene& scene = object.GetScene();
        scene.RemoveRoot(object);
        scene.AddRoot(object, std::max(index, 0));
    }
}

void Transform::SetAsLastSibling() {
    // Larger than any real child count, so under a parent AttachTo falls through to appending.
    SetSiblingIndex(1 << 30);
}

} // namespace Engine
