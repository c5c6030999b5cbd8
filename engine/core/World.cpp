/*
 * Runs the life of game objects and their components: creation, waking, enabling, starting,
 * per-phase updates, disabling and destruction. A component that becomes live enters the phase
 * lists and the start queue, and RunStarts and RunPhase then call its hooks. Destruction runs the
 * callbacks first, then releases the handles and parks the memory in a graveyard, which
 * CollectGarbage empties only when no callback or routine is on the stack. Hooks may call back
 * into the World, so the walks go by index or over Refs, which read as null once a handle is
 * released, and flags are set before the hook they belong to.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

namespace Engine {
namespace {

// Set at the start of the constructor and cleared as the destructor's last step, so callbacks that
// run during teardown still reach the World through Current().
World* currentWorld = nullptr;

// Teardown passes before objects made by OnDestroy during teardown are dropped without callbacks.
constexpr int TEARDOWN_PASSES = 8;

} // namespace

World::World() {
    assert(currentWorld == nullptr && "only one World at a time");
    currentWorld = this;
    Time::Reset();
    Input::Reset();
    // Scenes are held by unique_ptr, so the raw pointers kept here stay valid when the vector
    // grows.
    _scenes.push_back(std::make_unique<Scene>("Main", 0));
    _activeScene = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    _dontDestroyScene = _scenes.back().get();
    // Starting capacities, not limits: the vectors reallocate once they outgrow them.
    _objects.reserve(1024);
    _startQueue.reserve(256);
    _destroyQueue.reserve(64);
    _graveyard.reserve(64);
    _walkScratch.reserve(256);
    _componentScratch.reserve(256);
    for (PhaseList& list : _phases) {
        list.entries.reserve(1024);
    }
}

// Destroys the roots of every scene, last root first, and repeats because an OnDestroy can create
// new objects. Whatever is left after the last pass only has its handle released before it is
// freed.
World::~World() {
    _tearingDown = true;
    for (int pass = 0; pass < TEARDOWN_PASSES && !_objects.empty(); ++pass) {
        // By index: a callback may load or unload scenes while this runs.
        for (size_t s = 0; s < _scenes.size(); ++s) {
            // A local copy, since destroying a root changes the scene's own list. A root that
            // another root's callback already destroyed is skipped by the `_destroying` test in
            // DestroyObjectNow.
            const std::vector<GameObject*> roots = _scenes[s]->GetRootGameObjects();
            for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
                DestroyObjectNow(**root);
            }
        }
    }
    _startQueue.clear();
    _destroyQueue.clear();
    for (auto& object : _objects) {
        object->ReleaseHandle();
        _graveyard.push_back(std::move(object));
    }
    _objects.clear();
    // CollectGarbage returns early at a nonzero depth, so the count is cleared to let this last
    // collection through.
    _callDepth = 0;
    CollectGarbage();
    currentWorld = nullptr;
}

World& World::Current() {
    assert(currentWorld != nullptr && "no World exists");
    return *currentWorld;
}

bool World::HasCurrent() {
    return currentWorld != nullptr;
}

// Parentless objects are created in the active scene, so refusing the keep-alive scene here stops
// new objects from landing there by default.
void World::SetActiveScene(Scene& scene) {
    if (&scene == _dontDestroyScene) {
        Log::Warning("The keep-alive scene cannot be the active scene");
        return;
    }
    _activeScene = &scene;
}

// The new scene does not become active. The reference stays valid while other scenes come and go,
// until this one is unloaded.
Scene& World::CreateScene(std::string_view name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(name, buildIndex));
    return *_scenes.back();
}

// Callers must drop their reference to the scene: the collection at the end may free it before
// this returns.
void World::UnloadScene(Scene& scene) {
    if (&scene == _activeScene || &scene == _dontDestroyScene) {
        Log::Warning("Scene '{}' cannot be unloaded: it is the active or the keep-alive scene",
                     scene.GetName());
        return;
    }
    for (int pass = 0; pass < TEARDOWN_PASSES && scene.GetRootCount() > 0; ++pass) {
        const std::vector<GameObject*> roots = scene.GetRootGameObjects();
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            DestroyObjectNow(**root);
        }
    }
    // Cleared only after the passes above, so callbacks run with the flag still set. The slot is
    // looked up afterwards because those callbacks may have added or removed scenes.
    scene._loaded = false;
    auto found = std::find_if(_scenes.begin(), _scenes.end(),
                              [&](const auto& owned) { return owned.get() == &scene; });
    if (found != _scenes.end()) {
        // Destroyed objects in the graveyard may still point at the scene: keep it until they go.
        _unloadedScenes.push_back(std::move(*found));
        _scenes.erase(found);
    }
    CollectGarbage();
}

// Makes a root object in the active scene, with its Transform as the first component attached.
GameObject& World::CreateGameObject(std::string_view name) {
    std::unique_ptr<GameObject> owned(new GameObject(*this, *_activeScene, name));
    GameObject& object = *owned;
    // The object's own slot in `_objects`, which lets RemoveFromWorld find it without a search.
    object._worldIndex = _objects.size();
    _objects.push_back(std::move(owned));
    _activeScene->AddRoot(object);
    auto transform = std::make_unique<Transform>();
    // Stored before Attach, so that whatever attaching sets off can already reach the transform.
    object._transform = transform.get();
    object.Attach(std::move(transform));
    return object;
}

// Makes an object that starts inactive in the hierarchy whatever `activeSelf` says, so components
// attached to it are not woken by OnComponentAttached. They wait until PropagateActive finds the
// object active.
GameObject& World::CreateDormantObject(std::string_view name, Transform* parent, bool activeSelf) {
    if (parent != nullptr && parent->GetGameObject()._destroying) {
        Log::Error("'{}' cannot be made under the destroyed '{}': it goes to the scene's root", name,
                   parent->GetGameObject().GetName());
        parent = nullptr;
    }
    // A child takes its parent's scene, even when another scene is the active one.
    Scene& scene = parent != nullptr ? parent->GetGameObject().GetScene() : *_activeScene;
    std::unique_ptr<GameObject> owned(new GameObject(*this, scene, name));
    GameObject& object = *owned;
    object._activeSelf = activeSelf;
    object._activeInHierarchy = false;
    object._worldIndex = _objects.size();
    _objects.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    object._transform = transform.get();
    object.Attach(std::move(transform));
    object._transform->AttachTo(parent, -1);
    return object;
}

// --- Enable, disable, phases -------------------------------------------------------------------

void World::OnComponentAttached(Component& component) {
    // On an active object a new component gets Awake and, if enabled, OnEnable before this
    // returns. Start waits for RunStarts.
    GameObject& object = component.GetGameObject();
    if (!object._activeInHierarchy || object._destroying) {
        return; // woken at the object's first activation
    }
    // Awake may destroy the component, so the Ref is tested before any field is read again. Awake
    // may also have toggled the component, in which case `_live` is already set and OnEnable must
    // not run twice.
    const Ref<Component> alive(component);
    component._awoken = true;
    Call(component, "Awake", [&] { component.Awake(); });
    if (alive && component._enabled && !component._live && object._activeInHierarchy && !object._destroying) {
        MakeLive(component);
    }
}

// Brings the live state into line with the requested one, and does not store `_enabled` itself. A
// component that is not awake yet, or whose object is inactive, is left alone here: Activate reads
// `_enabled` when it wakes the object.
void World::SetComponentEnabled(Component& component, bool enabled) {
    GameObject& object = component.GetGameObject();
    if (enabled) {
        if (component._awoken && !component._live && object._activeInHierarchy && !component._destroying) {
            MakeLive(component);
        }
    } else if (component._live) {
        MakeDead(component);
    }
}

void World::DropSkippedPhases(Component& component) {
    // Bit n of `_skipPhases` stands for phase n, so a mask of 5 (binary 101) drops phases 0 and 2.
    // Clearing a bit later does not put the component back; the next MakeLive does.
    for (int phase = 0; phase < UPDATE_PHASE_COUNT; ++phase) {
        if ((component._skipPhases & (1u << phase)) != 0) {
            RemoveFromPhase(component, static_cast<UpdatePhase>(phase));
        }
    }
}

// Callers check that the component is not live yet. OnEnable comes last, so a hook that disables
// its own component finds it fully registered and MakeDead can undo everything.
void World::MakeLive(Component& component) {
    component._live = true;
    // Transforms get no update hooks, so they stay out of the phase lists.
    if (dynamic_cast<Transform*>(&component) == nullptr) {
        for (int phase = 0; phase < UPDATE_PHASE_COUNT; ++phase) {
            if ((component._skipPhases & (1u << phase)) == 0) {
                AddToPhase(component, static_cast<UpdatePhase>(phase));
            }
        }
    }
    // `_startQueued` keeps a component that is disabled and enabled again before its Start from
    // being queued twice.
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _startQueue.emplace_back(component);
    }
    Call(component, "OnEnable", [&] { component.OnEnable(); });
}

// The flag and the phase entries go before OnDisable runs, so a hook that enables the component
// again gets a fresh MakeLive whose entries are not removed afterwards.
void World::MakeDead(Component& component) {
    component._live = false;
    for (int phase = 0; phase < UPDATE_PHASE_COUNT; ++phase) {
        RemoveFromPhase(component, static_cast<UpdatePhase>(phase));
    }
    Call(component, "OnDisable", [&] { component.OnDisable(); });
}

// `_listIndex` holds the component's position in the list, or a negative value when it is absent,
// which makes adding twice harmless. New entries go to the end even when there are holes, so a
// running pass does not meet them.
void World::AddToPhase(Component& component, UpdatePhase phase) {
    const int index = static_cast<int>(phase);
    if (component._listIndex[index] >= 0) {
        return;
    }
    PhaseList& list = _phases[index];
    component._listIndex[index] = static_cast<int32_t>(list.entries.size());
    list.entries.push_back(&component);
}

void World::RemoveFromPhase(Component& component, UpdatePhase phase) {
    const int index = static_cast<int>(phase);
    const int32_t at = component._listIndex[index];
    if (at < 0) {
        return;
    }
    PhaseList& list = _phases[index];
    // The slot is emptied, not erased: erasing would shift the entries under a running pass and
    // make the other components' stored indices wrong.
    list.entries[static_cast<size_t>(at)] = nullptr;
    component._listIndex[index] = -1;
    ++list.holes;
}

// Closes the holes in place and keeps the order: [A, null, B] becomes [A, B], and B's stored index
// goes from 2 to 1. It waits while a pass is running, because that pass walks by index.
void World::CompactPhase(UpdatePhase phase) {
    const int index = static_cast<int>(phase);
    PhaseList& list = _phases[index];
    if (list.holes == 0 || list.iterating > 0) {
        return;
    }
    size_t write = 0;
    for (Component* component : list.entries) {
        if (component != nullptr) {
            component->_listIndex[index] = static_cast<int32_t>(write);
            list.entries[write++] = component;
        }
    }
    list.entries.resize(write);
    list.holes = 0;
}

void World::RunStarts() {
    // Starts queued by a Start run in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* component = _startQueue[i].Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared before the test below, so that a component found disabled can be queued again by
        // its next MakeLive.
        component->_startQueued = false;
        if (component->_started || !component->_live) {
            continue; // queued again when it is next enabled
        }
        // Set before the call, so a component that disables and enables itself inside Start is not
        // queued for a second one.
        component->_started = true;
        Call(*component, "Start", [&] { component->Start(); });
    }
    _startQueue.clear();
}

// Calls the phase's hook on each listed component in list order, skipping those whose Start has
// not come yet. A component removed during the pass leaves a null slot and is skipped too.
void World::RunPhase(UpdatePhase phase) {
    const int index = static_cast<int>(phase);
    PhaseList& list = _phases[index];
    // A count, not a flag: if a callback runs the same phase again, the inner pass sees a nonzero
    // count and leaves compaction to the outer one.
    ++list.iterating;
    // Components added during the pass sit past `count` and are called from the next pass on.
    const size_t count = list.entries.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list.entries[i];
        if (component == nullptr || !component->_started) {
            continue;
        }
        switch (phase) {
        case UpdatePhase::Fixed:
            Call(*component, "FixedUpdate", [&] { component->FixedUpdate(); });
            break;
        case UpdatePhase::Frame:
            Call(*component, "Update", [&] { component->Update(); });
            break;
        case UpdatePhase::Late:
            Call(*component, "LateUpdate", [&] { component->LateUpdate(); });
            break;
        }
    }
    --list.iterating;
    CompactPhase(phase);
}

// The sizes are read again on each step, so objects and components that `fn` adds are visited as
// well.
void World::ForEachLiveComponent(void (*fn)(Component&, void*), void* context) {
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject& object = *_objects[i];
        for (size_t c = 0; c < object._components.size(); ++c) {
            Component& component = *object._components[c];
            if (component._live) {
                fn(component, context);
            }
        }
    }
}

void World::SendApplicationPause(bool paused) {
    // The callback is a plain function pointer, so its lambda can capture nothing and gets its
    // state through `context`. The struct can live on the stack because the walk ends before this
    // returns.
    struct Context {
        World* world;
        bool paused;
    } context{this, paused};
    ForEachLiveComponent(
        [](Component& component, void* raw) {
            auto* ctx = static_cast<Context*>(raw);
            ctx->world->Call(component, "OnApplicationPause",
                             [&] { component.OnApplicationPause(ctx->paused); });
        },
        &context);
}

// --- Activation --------------------------------------------------------------------------------

void World::PropagateActive(GameObject& object) {
    // An object is active when its own flag is set, its parent is active and it is not being
    // destroyed; having no parent counts as an active one. Nothing happens unless the result
    // differs from the stored state, so setting the flag under an inactive parent runs no hooks.
    const Transform* parent = object._transform->GetParent();
    const bool parentActive = parent == nullptr || parent->GetGameObject()._activeInHierarchy;
    const bool active = object._activeSelf && parentActive && !object._destroying;
    if (active == object._activeInHierarchy) {
        return;
    }
    if (active) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

namespace {

// Appends the subtree under `object` whose hierarchy state flips, pre-order, setting the new state.
void CollectFlipping(GameObject& object, bool active, std::vector<Ref<GameObject>>& out) {
    if (!object.IsActiveSelf() && active) {
        return;
    }
    // The walk only gathers. Activate and Deactivate write the flags afterwards, so the test below
    // still reads the old state.
    out.emplace_back(object);
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.GetChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).GetGameObject();
        // When activating, a child with its own flag off stays inactive, and its whole subtree is
        // left out. When deactivating, a child that is already inactive has nothing below it left
        // to flip.
        if (child.IsActiveInHierarchy() != active && (child.IsActiveSelf() || !active)) {
            CollectFlipping(child, active, out);
        }
    }
}

} // namespace

// Calls `fn` on each component that is still alive; `fn` returns false to end the walk early.
template <typename Fn>
void World::ForEachComponentOf(GameObject& object, Fn fn) {
    // A snapshot of Refs, so that components added or destroyed by a callback neither shift the
    // walk nor get visited dead. Used as a stack like the object scratch list.
    const size_t begin = _componentScratch.size();
    for (const auto& component : object._components) {
        _componentScratch.emplace_back(component.get());
    }
    const size_t end = _componentScratch.size();
    for (size_t i = begin; i < end; ++i) {
        Component* component = _componentScratch[i].Get();
        if (component != nullptr && !fn(*component)) {
            break;
        }
    }
    _componentScratch.resize(begin);
}

// Goes parent first and finishes one component before the next: Awake if it never had one, then
// OnEnable if it is enabled. A child's Awake therefore runs after its parent's OnEnable.
void World::Activate(GameObject& object) {
    // Every flipping object reports its new state before the first callback runs. The scratch
    // list is used as a stack: nested activations push past `end` and pop back to it.
    const size_t begin = _walkScratch.size();
    CollectFlipping(object, true, _walkScratch);
    const size_t end = _walkScratch.size();
    for (size_t i = begin; i < end; ++i) {
        _walkScratch[i]->_activeInHierarchy = true;
    }
    for (size_t i = begin; i < end; ++i) {
        // Copied out of the list, because a nested walk may grow `_walkScratch` and move its
        // storage.
        const Ref<GameObject> ref = _walkScratch[i];
        if (!ref) {
            continue;
        }
        ForEachComponentOf(*ref, [&](Component& component) {
            // An earlier hook may have switched the object off or destroyed it. The remaining
            // components must not be woken then, so the walk over them ends.
            if (!ref || !ref->_activeInHierarchy || ref->_destroying) {
                return false;
            }
            if (component._destroying) {
                return true;
            }
            if (!component._awoken) {
                const Ref<Component> alive(component);
                component._awoken = true;
                Call(component, "Awake", [&] { component.Awake(); });
                if (!alive) {
                    return true;
                }
            }
            // Awake may have changed any of this, so it is all tested again before OnEnable.
            if (ref && component._enabled && !component._live && ref->_activeInHierarchy &&
                !component._destroying) {
                MakeLive(component);
            }
            return true;
        });
    }
    _walkScratch.resize(begin);
}

void World::Deactivate(GameObject& object) {
    const size_t begin = _walkScratch.size();
    CollectFlipping(object, false, _walkScratch);
    const size_t end = _walkScratch.size();
    for (size_t i = begin; i < end; ++i) {
        _walkScratch[i]->_activeInHierarchy = false;
    }
    for (size_t i = begin; i < end; ++i) {
        const Ref<GameObject> ref = _walkScratch[i];
        if (!ref) {
            continue;
        }
        ForEachComponentOf(*ref, [&](Component& component) {
            const Ref<Component> alive(component);
            if (component._live) {
                MakeDead(component);
            }
            // Routines are stopped for every surviving component, live or not, and after
            // OnDisable, so one started by that hook is stopped as well. SetComponentEnabled does
            // not do this: disabling a single component there leaves its routines alone.
            if (alive) {
                _routines.StopAllOwnedBy(component);
            }
            return true;
        });
    }
    _walkScratch.resize(begin);
}

// --- Scenes ------------------------------------------------------------------------------------

namespace {

// Applies `assign` to the whole subtree, so that children end up in the same scene as their root.
void AssignScene(GameObject& object, Scene& scene, void (*assign)(GameObject&, Scene&)) {
    assign(object, scene);
    Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.GetChildCount(); ++i) {
        AssignScene(transform.GetChild(i).GetGameObject(), scene, assign);
    }
}

} // namespace

void World::MoveToScene(GameObject& root, Scene& scene) {
    if (&root.GetScene() == &scene) {
        return;
    }
    // Only an object listed as a root changes the scenes' root lists. It has to leave the old list
    // before AssignScene runs, because GetScene() names the new scene afterwards.
    const bool isRoot = root._transform->GetParent() == nullptr && root.GetScene().RootIndexOf(root) >= 0;
    if (isRoot) {
        root.GetScene().RemoveRoot(root);
    }
    AssignScene(root, scene, [](GameObject& object, Scene& to) { object._scene = &to; });
    if (isRoot) {
        scene.AddRoot(root);
    }
}

// Accepts a GameObject or any component of one; null, dead and dying objects are ignored. The
// whole tree moves, starting from its topmost parent, since a tree shares one scene.
void World::DontDestroyOnLoad(Object* object) {
    GameObject* target = dynamic_cast<GameObject*>(object);
    if (target == nullptr) {
        if (auto* component = dynamic_cast<Component*>(object)) {
            target = &component->GetGameObject();
        }
    }
    if (target == nullptr || !target->IsAlive() || target->_destroying) {
        return;
    }
    MoveToScene(target->GetTransform().GetRoot().GetGameObject(), *_dontDestroyScene);
}

// --- Destruction -------------------------------------------------------------------------------

void World::Destroy(Object* object, float delaySeconds) {
    // Only queues the request: the object stays alive and keeps its callbacks until
    // RunDestroyQueue reaches an entry that is due.
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    if (auto* target = dynamic_cast<GameObject*>(object)) {
        // After Destroy(x, 5) a plain Destroy(x) is still queued and wins; the delayed entry later
        // finds a null target and is dropped. After a plain Destroy(x), any further plain one
        // returns here.
        if (target->_destroying || (target->_destroyQueued && delaySeconds <= 0.0f)) {
            return;
        }
        // Only an end-of-frame request makes later ones redundant; a delayed one may be overtaken.
        if (delaySeconds <= 0.0f) {
            target->_destroyQueued = true;
        }
    } else if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    }
    // Negative delays count as zero. At time 10 a delay of 2.5 gives a due time of 12.5.
    const double delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
    _destroyQueue.push_back({Ref<Object>(object), Time::CurrentTimeAsDouble() + delay});
}

void World::DestroyImmediate(Object* object) {
    // The pointer must not be used after this returns: with no callback or routine on the stack,
    // CollectGarbage frees the memory right away.
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    if (auto* target = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*target);
    } else if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead");
        return;
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*component);
    }
    CollectGarbage();
}

// Handles the entries that are due and moves the others to the front: [due, later, due] ends as
// [later]. `write` never passes `i`, so only slots already read are overwritten.
void World::RunDestroyQueue() {
    const double now = Time::CurrentTimeAsDouble();
    size_t write = 0;
    // Indexing (not iterators): callbacks may append, and what they append is handled now too.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        // A copy, because a callback may queue more entries and make the vector reallocate.
        const PendingDestroy entry = _destroyQueue[i];
        if (entry.time > now) {
            _destroyQueue[write++] = entry;
            continue;
        }
        Object* target = entry.target.Get();
        if (target == nullptr) {
            continue;
        }
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            DestroyObjectNow(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            DestroyComponentNow(*component);
        }
    }
    _destroyQueue.resize(write);
}

// Works in stages over the whole tree: mark everything, run every OnDisable, run every OnDestroy,
// then detach the tree and take it apart. No OnDestroy in the tree runs until the OnDisable walk
// is over.
void World::DestroyObjectNow(GameObject& object) {
    if (object._destroying) {
        return;
    }
    const size_t begin = _walkScratch.size();
    // The whole tree reports destroyed (and inactive) before the first callback runs.
    struct Collector {
        // A subtree already marked is being destroyed by a call further up the stack, so it is
        // left to that call.
        static void Collect(GameObject& node, std::vector<Ref<GameObject>>& out) {
            if (node._destroying) {
                return;
            }
            node._destroying = true;
            out.emplace_back(node);
            Transform& transform = node.GetTransform();
            for (int i = 0; i < transform.GetChildCount(); ++i) {
                Collect(transform.GetChild(i).GetGameObject(), out);
            }
        }
    };
    Collector::Collect(object, _walkScratch);
    const size_t end = _walkScratch.size();
    for (size_t i = begin; i < end; ++i) {
        GameObject& node = *_walkScratch[i];
        node._activeInHierarchy = false;
    }
    for (size_t i = begin; i < end; ++i) {
        const Ref<GameObject> ref = _walkScratch[i];
        if (ref) {
            ForEachComponentOf(*ref, [&](Component& component) {
                if (component._live) {
                    MakeDead(component);
                }
                return true;
            });
        }
    }
    for (size_t i = begin; i < end; ++i) {
        const Ref<GameObject> ref = _walkScratch[i];
        if (ref) {
            ForEachComponentOf(*ref, [&](Component& component) {
                _routines.StopAllOwnedBy(component);
                // The component may already be inside DestroyComponentNow, whose callback led
                // here; the flag keeps OnDestroy from running twice. A component that never had
                // Awake gets no OnDestroy.
                if (!component._destroying) {
                    component._destroying = true;
                    if (component._awoken) {
                        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
                    }
                }
                return true;
            });
        }
    }
    _walkScratch.resize(begin);
    if (!object.IsAlive()) {
        return; // a callback destroyed an ancestor, which took this tree with it
    }

    object._transform->DetachFromParent();
    struct Reaper {
        // Takes the tree apart children first, last child first, so a node leaves the world only
        // after everything below it.
        static void Reap(World& world, GameObject& node) {
            auto& children = node._transform->_children;
            while (!children.empty()) {
                Transform* child = children.back();
                GameObject& childObject = child->GetGameObject();
                // SetParent refuses dying parents, so every child was collected above.
                assert(childObject._destroying);
                child->_parent = nullptr;
                children.pop_back();
                Reap(world, childObject);
            }
            for (auto& component : node._components) {
                // Repeated because an OnDestroy may have started a routine since the earlier stop.
                // An entry left in a phase list would point at freed memory once the graveyard is
                // emptied.
                world._routines.StopAllOwnedBy(*component);
                for (int phase = 0; phase < UPDATE_PHASE_COUNT; ++phase) {
                    world.RemoveFromPhase(*component, static_cast<UpdatePhase>(phase));
                }
                // From here on Refs to the component read as null, while its memory stays with the
                // node in the graveyard.
                component->ReleaseHandle();
            }
            node.ReleaseHandle();
            world.RemoveFromWorld(node);
        }
    };
    Reaper::Reap(*this, object);
}

// Removes a single component from a living object, with the hooks in the same order: OnDisable if
// it was live, then OnDestroy if it ever had Awake.
void World::DestroyComponentNow(Component& component) {
    if (component._destroying) {
        return;
    }
    component._destroying = true;
    if (component._live) {
        MakeDead(component);
    }
    _routines.StopAllOwnedBy(component);
    if (component._awoken) {
        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    // Again, for routines started by OnDestroy.
    _routines.StopAllOwnedBy(component);
    for (int phase = 0; phase < UPDATE_PHASE_COUNT; ++phase) {
        RemoveFromPhase(component, static_cast<UpdatePhase>(phase));
    }
    GameObject& object = component.GetGameObject();
    auto& components = object._components;
    // Searched for only now, since the callbacks above may have added or removed components and
    // shifted the positions.
    auto found = std::find_if(components.begin(), components.end(),
                              [&](const auto& owned) { return owned.get() == &component; });
    component.ReleaseHandle();
    if (found != components.end()) {
        // Kept in the graveyard, not freed here, because a component may destroy itself from one
        // of its own methods that is still running.
        _graveyard.push_back(std::move(*found));
        components.erase(found);
    }
}

// Fills the gap with the last object, so removal takes constant time but does not keep the order.
// Removing index 1 of 4 moves the object at 3 to slot 1 and updates its `_worldIndex`; removing
// the last one needs no move.
void World::RemoveFromWorld(GameObject& object) {
    const size_t index = object._worldIndex;
    assert(index < _objects.size() && _objects[index].get() == &object);
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_worldIndex = index;
    }
    _objects.pop_back();
    _graveyard.push_back(std::move(owned));
}

void World::CollectGarbage() {
    // Objects in the graveyard may have methods on the stack, so nothing is freed until a later
    // call finds both depths at zero.
    if (_callDepth > 0 || _routines.ResumeDepth() > 0) {
        return;
    }
    // Destructors must not reach back into the World, but swap first so that even if one does,
    // the vector being cleared is never the one it touches.
    std::vector<std::unique_ptr<Object>> dead;
    dead.swap(_graveyard);
    dead.clear();
    // Hands the emptied vector back so its capacity is reused, unless a destructor has put
    // something in the graveyard meanwhile.
    if (_graveyard.empty()) {
        _graveyard.swap(dead);
    }
    // Scenes go after the objects, which may still point at them.
    _unloadedScenes.clear();
}

void World::ReportException(Component& component, const char* hook, const char* what) {
    // typeid on a reference to a polymorphic object gives the derived type. The text of its name
    // depends on the compiler and may be mangled.
    Log::Error("{}.{} on '{}' threw: {}", typeid(component).name(), hook, component.GetGameObject().GetName(),
               what);
}

// --- Object's static entry points --------------------------------------------------------------

void Object::Destroy(Object* object, float delaySeconds) {
    // These static forms forward to the current World, so one must exist; Current() asserts it.
    World::Current().Destroy(object, delaySeconds);
}
void Object::DestroyImmediate(Object* object) {
    World::Current().DestroyImmediate(object);
}
void Object::DontDestroyOnLoad(Object* object) {
    World::Current().DontDestroyOnLoad(object);
}

} // namespace Engine
