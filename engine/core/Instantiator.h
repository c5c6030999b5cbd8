#pragma once
// Instantiator: copies a GameObject tree — a template's prototype or any live object.
//
// The copy gets the original's names, active flags, layers, local transforms and a copy of every
// registered component (their copy constructors: fields are deep copies, so a copy may rewrite
// its own curves without touching the original). References inside the copied tree are moved to
// the copies (reflected Ref, MethodBinding and PolyList fields); references to anything outside
// stay. Nothing runs while the copy is built; then the copy is activated as a whole, which wakes
// its components parent first, in component order. A copy whose root is inactive wakes at its
// first activation. Components of unregistered types cannot be copied: each is logged once per
// call and left out. No JSON is read. Main thread only.
#include "engine/core/MathTypes.h"

namespace Engine {

class Component;
class GameObject;
class Transform;

class Instantiator {
public:
    /// A copy placed locally under `parent` (null: a root of the active scene), keeping the
    /// original root's local position, rotation and scale.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    /// A copy placed at a world position and rotation, under `parent` if given.
    static GameObject& Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    /// The copy of `original` while Instantiate is copying it (for reference remapping), else null.
    static GameObject* CopyInProgress(const GameObject& original);
    /// Whether Instantiate copies this component (its type is registered and it is not dying).
    static bool IsCopied(const Component& component);

private:
    static GameObject& Copy(const GameObject& original, Transform* parent);
    static void Activate(const GameObject& original, GameObject& copy);
};

} // namespace Engine
