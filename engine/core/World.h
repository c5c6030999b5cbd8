#pragma once
// World: everything that lives in one run of the engine: the loaded scenes and their objects, the
// frame lists of the components, the start and destroy queues and the routine scheduler.
//
// There is one current World (an engine service). Tests make their own: constructing a World
// makes it current and resets the clocks and the input state; destroying it destroys every object (OnDisable
// and OnDestroy run) and makes no World current.
//
// Deferred work, in one place:
// - Destroy(obj) queues the object or component; the queue runs at the very end of the frame,
//   after the end-of-frame routines, and anything queued while it runs is destroyed in the same
//   pass. A delayed Destroy waits until that much game time has passed.
// - DestroyImmediate runs OnDisable/OnDestroy and unlinks at once; Refs read null from then on.
// - Memory of destroyed objects and components is freed only when no engine callback is running
//   (at the end of the frame, or at once when called from outside every callback), so a callback
//   that destroys its own object may go on reading its own fields.
// - Components enabled during a phase are called from the next phase on; Start runs at the
//   beginning of the next phase (fixed step, Update or LateUpdate), before any of its callbacks.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

#include <exception>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Object;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    /// The scene that new objects join. A World starts with one scene named "Main".
    Scene& GetActiveScene() const { return *_activeScene; }
    void SetActiveScene(Scene& scene);
    Scene& CreateScene(std::string_view name, int buildIndex = -1);
    /// The scene of the objects kept across scene loads.
    Scene& GetDontDestroyOnLoadScene() const { return *_dontDestroyScene; }
    /// Destroys every object of the scene now (OnDisable, OnDestroy) and forgets the scene. The
    /// active scene and the keep-alive scene cannot be unloaded.
    void UnloadScene(Scene& scene);
    int GetSceneCount() const { return static_cast<int>(_scenes.size()); }
    Scene& GetScene(int index) const { return *_scenes[static_cast<size_t>(index)]; }

    GameObject& CreateGameObject(std::string_view name);
    /// An object that is not active in the hierarchy yet: under `parent` (or a root of the active
    /// scene) with its own flag `activeSelf`, and no component awake. Instantiate builds copies
    /// this way so that nothing runs until the whole copy exists.
    GameObject& CreateDormantObject(std::string_view name, Transform* parent, bool activeSelf);
    /// Objects alive now (destroyed ones excluded).
    int GetObjectCount() const { return static_cast<int>(_objects.size()); }
    GameObject& GetObjectAt(int index) const { return *_objects[static_cast<size_t>(index)]; }

    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyImmediate(Object* object);
    /// Moves the object's root (and so the whole tree) to the keep-alive scene.
    void DontDestroyOnLoad(Object* object);

    RoutineScheduler& Routines() { return _routines; }

    // Frame phases, driven by the Loop in this order.
    void RunStarts();
    void RunPhase(UpdatePhase phase);
    void RunDestroyQueue();
    /// Frees destroyed objects when no callback is running.
    void CollectGarbage();
    /// Sends OnApplicationPause to every enabled component of active objects.
    void SendApplicationPause(bool paused);
    /// Runs fn(component) for every live (enabled, active) component, in phase list order.
    void ForEachLiveComponent(void (*fn)(Component&, void*), void* context);

    // Called by GameObject, Component and Transform.
    void OnComponentAttached(Component& component);
    void SetComponentEnabled(Component& component, bool enabled);
    /// Takes the component off the phases whose base hook it does not override.
    void DropSkippedPhases(Component& component);
    void PropagateActive(GameObject& object);
    void MoveToScene(GameObject& root, Scene& scene);

    /// Engine callbacks on the stack now (lifecycle hooks, contacts, routines).
    int CallDepth() const { return _callDepth; }

    /// Runs an engine callback: counts the depth and logs an exception instead of letting it
    /// escape into the loop.
    template <typename Fn>
    void Call(Component& component, const char* hook, Fn&& fn) {
        ++_callDepth;
        try {
            fn();
        } catch (const std::exception& error) {
            ReportException(component, hook, error.what());
        } catch (...) {
            ReportException(component, hook, "unknown exception");
        }
        --_callDepth;
    }

private:
    struct PendingDestroy {
        Ref<Object> target;
        double time;
    };
    struct PhaseList {
        std::vector<Component*> entries;
        int holes = 0;
        int iterating = 0;
    };

    void MakeLive(Component& component);
    void MakeDead(Component& component);
    void AddToPhase(Component& component, UpdatePhase phase);
    void RemoveFromPhase(Component& component, UpdatePhase phase);
    void CompactPhase(UpdatePhase phase);
    template <typename Fn>
    void ForEachComponentOf(GameObject& object, Fn fn);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RemoveFromWorld(GameObject& object);
    void ReportException(Component& component, const char* hook, const char* what);

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _dontDestroyScene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _objects;
    PhaseList _phases[UPDATE_PHASE_COUNT];
    std::vector<Ref<Component>> _startQueue;
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<std::unique_ptr<Object>> _graveyard;
    std::vector<std::unique_ptr<Scene>> _unloadedScenes; // kept until the graveyard is freed
    std::vector<Ref<GameObject>> _walkScratch;
    std::vector<Ref<Component>> _componentScratch;
    RoutineScheduler _routines;
    int _callDepth = 0;
    bool _tearingDown = false;
};

} // namespace Engine
