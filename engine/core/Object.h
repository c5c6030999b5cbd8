#pragma once
// Object: the base of everything in a scene that can be destroyed (game objects and components).
//
// Each live object owns one slot in the handle table; a Ref<T> remembers the slot and its
// generation and reads as null once the object is destroyed. Destroying bumps the generation at
// once; the memory itself is freed later by the World, never while a callback of the object runs.
// Main thread only.
#include "engine/core/MathTypes.h"

#include <cstdint>

namespace Engine {

class GameObject;
class Transform;

class Object {
public:
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique for the run (never reused), for logs and maps.
    uint32_t InstanceId() const { return _instanceId; }
    /// False once the object was destroyed (its Refs read null from then on).
    bool IsAlive() const { return _alive; }

    /// Slot index and generation that Refs compare; 0 generation means never valid.
    uint32_t HandleIndex() const { return _handleIndex; }
    uint32_t HandleGeneration() const { return _handleGeneration; }

    /// True while the slot still holds the given generation.
    static bool IsHandleAlive(uint32_t index, uint32_t generation);

    /// Destroys a GameObject (with its children) or a component at the end of the frame, or once
    /// `delaySeconds` of game time have passed. Null and already destroyed objects are ignored.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    /// Destroys at once: OnDisable and OnDestroy run now and Refs read null on return.
    static void DestroyImmediate(Object* object);
    /// Keeps the object's whole tree across scene loads.
    static void DontDestroyOnLoad(Object* object);
    /// Copies an object tree (see Instantiator): locally under `parent`, or at a world pose.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject& Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

protected:
    Object();
    /// A copy is a new object: it gets its own handle; nothing of the original's identity is kept.
    Object(const Object&) : Object() {}
    /// Invalidates every Ref to this object. Called once by the engine when it is destroyed.
    void ReleaseHandle();

private:
    friend class World;

    uint32_t _handleIndex = 0;
    uint32_t _handleGeneration = 0;
    uint32_t _instanceId = 0;
    bool _alive = true;
};

} // namespace Engine
