#pragma once
// Component: a piece of behaviour or data attached to a GameObject, the unit the game is made of.
//
// Lifecycle, in the order designers know it:
//   Awake      once, when the component exists on an object that is active in the hierarchy
//              (at AddComponent, or at the object's first activation);
//   OnEnable   each time it becomes enabled on an active object (right after Awake the first time);
//   Start      once, before its first FixedUpdate/Update/LateUpdate, at the next phase of the frame;
//   FixedUpdate, Update, LateUpdate   every physics step / frame while enabled and active;
//   OnDisable  each time it stops being enabled-and-active (also before OnDestroy);
//   OnDestroy  once, when it or its object is destroyed, if Awake ran.
// Only components that override FixedUpdate, Update or LateUpdate are called for them: the base
// versions take the component off their list the first time they run, so never call them.
// Routines started with StartRoutine end when the object is deactivated or destroyed (or the
// component itself is destroyed), not when the component is disabled.
//
// Owned by its GameObject; hold a Ref<T> to keep a handle across frames. Main thread only.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class World;
class RoutineScheduler;
class Collider;
class Collision;

/// The frame phases a component may take part in.
enum class UpdatePhase : uint8_t { Fixed = 0, Frame = 1, Late = 2 };
inline constexpr int UPDATE_PHASE_COUNT = 3;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& GetName() const;

    /// Whether the component wants its callbacks (an object may still be inactive).
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// True from the moment it (or its object) is being destroyed.
    bool IsDestroying() const { return _destroying; }

    // Component lookups on the same object and its hierarchy (see GameObject; defined in
    // GameObject.h, which a caller of these includes).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Runs the routine up to its first wait now; returns a handle (already ended if it finished).
    /// An inactive object cannot start routines: a warning, and nothing runs.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks. Engine-called; override the ones you need.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Contact hooks, called by the physics step.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    Component() = default;
    /// Copies are made by Instantiate: the designer state (fields of the derived class and the
    /// enabled flag) is copied, the engine's bookkeeping starts fresh.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    GameObject* _gameObject = nullptr;
    int32_t _listIndex[UPDATE_PHASE_COUNT] = {-1, -1, -1};
    uint32_t _routineHead = 0;
    uint8_t _skipPhases = 0; // phases whose base hook ran: not overridden
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _live = false; // OnEnable ran and OnDisable has not
    bool _destroying = false;
};

} // namespace Engine
