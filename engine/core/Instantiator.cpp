/*
 * Copies a GameObject tree in two passes and then wakes it. Copy builds the new objects top down
 * and leaves a mark on each original that points to its copy. Activate uses those marks, through
 * TreeRemap, to redirect references inside the copied tree, clears them, and only then lets the
 * copy become active. The marks live on the originals themselves, so Copy must be followed by
 * Activate for the same original. The Object::Instantiate overloads forward here.
 */
#include "engine/core/Instantiator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RemapContext.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

// Maps originals to copies through the originals' clone marks (set for the duration of a copy).
class TreeRemap final : public RemapContext {
public:
    // An object without a mark, or a component whose owner has none, is outside the tree, so its
    // reference is returned unchanged. Null comes back as null.
    Object* Map(Object* source) const override {
        if (auto* object = dynamic_cast<GameObject*>(source)) {
            GameObject* copy = Instantiator::CopyInProgress(*object);
            return copy != nullptr ? copy : source;
        }
        auto* component = dynamic_cast<Component*>(source);
        if (component == nullptr) {
            return source;
        }
        GameObject& owner = component->GetGameObject();
        GameObject* copy = Instantiator::CopyInProgress(owner);
        if (copy == nullptr) {
            return source;
        }
        // Copies hold the components that could be copied, in the original's order; a reference
        // to one that could not be copied has nothing to point at in the copy.
        int index = 0;
        // Counts the copied components ahead of this one. For a Transform, an unregistered X and
        // then Y, Y is at 2 in the original but at 1 in the copy, and a reference to X becomes
        // null.
        for (int i = 0; i < owner.GetComponentCount(); ++i) {
            Component& candidate = owner.GetComponentAt(i);
            const bool copied = Instantiator::IsCopied(candidate);
            if (&candidate == component) {
                return copied && index < copy->GetComponentCount() ? &copy->GetComponentAt(index) : nullptr;
            }
            index += copied ? 1 : 0;
        }
        return source;
    }
};

} // namespace

GameObject* Instantiator::CopyInProgress(const GameObject& original) {
    return original._cloneTarget;
}

// Must accept the same components as the loop in Copy, since TreeRemap counts with it; a mismatch
// would shift later references to the wrong component. A Transform counts even if unregistered,
// because the copy has its own.
bool Instantiator::IsCopied(const Component& component) {
    return dynamic_cast<const Transform*>(&component) != nullptr ||
           (!component.IsDestroying() && TypeRegistry::Find(typeid(component)) != nullptr);
}

GameObject& Instantiator::Copy(const GameObject& original, Transform* parent) {
    World& world = World::Current();
    // Counted first: a copy made under its own original must not copy itself.
    const int childCount = original.GetTransform().GetChildCount();
    GameObject& copy = world.CreateDormantObject(original.GetName(), parent, original.IsActiveSelf());
    // Set before the children are copied and kept until Activate, as references may point to any
    // node in the tree.
    original._cloneTarget = &copy;
    copy._layer = original._layer;
    const Transform& from = original.GetTransform();
    copy.GetTransform().SetLocalPositionAndRotation(from.GetLocalPosition(), from.GetLocalRotation());
    copy.GetTransform().SetLocalScale(from.GetLocalScale());
    for (int i = 0; i < original.GetComponentCount(); ++i) {
        const Component& component = original.GetComponentAt(i);
        // The copy already has its own Transform, filled in above.
        if (dynamic_cast<const Transform*>(&component) != nullptr || component.IsDestroying()) {
            continue;
        }
        const TypeInfo* type = TypeRegistry::Find(typeid(component));
        if (type == nullptr) {
            Log::Error("Instantiate '{}': a component of an unregistered type cannot be copied; left out",
                       original.GetName());
            continue;
        }
        copy.AddComponent(type->CloneComponent(component));
    }
    for (int i = 0; i < childCount; ++i) {
        Copy(from.GetChild(i).GetGameObject(), &copy.GetTransform());
    }
    return copy;
}

void Instantiator::Activate(const GameObject& original, GameObject& copy) {
    // Remap references while the clone marks are set, then clear them.
    const TreeRemap remap;
    struct Walker {
        static void Remap(GameObject& node, const RemapContext& context) {
            for (int i = 0; i < node.GetComponentCount(); ++i) {
                Component& component = node.GetComponentAt(i);
                const TypeInfo* type = TypeRegistry::Find(typeid(component));
                // A Transform is kept whether or not its type is registered, so a missing type is
                // skipped here.
                if (type != nullptr && type->HasReferences()) {
                    type->Remap(type->SelfFromBase(&component), context);
                }
            }
            Transform& transform = node.GetTransform();
            for (int i = 0; i < transform.GetChildCount(); ++i) {
                Remap(transform.GetChild(i).GetGameObject(), context);
            }
        }
        static void Clear(const GameObject& node) {
            node._cloneTarget = nullptr;
            const Transform& transform = node.GetTransform();
            for (int i = 0; i < transform.GetChildCount(); ++i) {
                Clear(transform.GetChild(i).GetGameObject());
            }
        }
    };
    Walker::Remap(copy, remap);
    // Marks must be gone before activation: callbacks run from there and may instantiate or
    // destroy the original, and a leftover mark would make a later copy redirect outside
    // references to this one.
    Walker::Clear(original);
    World::Current().PropagateActive(copy);
}

GameObject& Instantiator::Instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = Copy(original, parent);
    Activate(original, copy);
    return copy;
}

GameObject& Instantiator::Instantiate(const GameObject& original, const Vector3& position,
                                      const Quaternion& rotation, Transform* parent) {
    GameObject& copy = Copy(original, parent);
    // Set before Activate, so code run on waking sees the final place. This replaces the position
    // and rotation taken from the original but leaves its local scale.
    copy.GetTransform().SetPositionAndRotation(position, rotation);
    Activate(original, copy);
    return copy;
}

} // namespace Engine

namespace Engine {

GameObject& Object::Instantiate(const GameObject& original, Transform* parent) {
    return Instantiator::Instantiate(original, parent);
}

GameObject& Object::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return Instantiator::Instantiate(original, position, rotation, parent);
}

} // namespace Engine
