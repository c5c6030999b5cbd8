/*
 * Pins down when component hooks run, in what order and how often, as objects are created,
 * switched on and off, moved and destroyed. Test components append their hook calls to the
 * fixture's trace, and the tests run frames or change an object and then compare the trace with an
 * expected string. Actions planted in hooks change the world in the middle of a walk, which is
 * where most of the ordering rules are at stake. Tests often clear the trace after setup, so the
 * string covers just the step being checked.
 */
#include "WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"

#include <functional>

using Engine::Component;
using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using TestSupport::Trace;

namespace {

// Records every hook as "<name>.<Hook>", and runs an optional action inside chosen hooks.
class Probe : public Component {
public:
    // The component keeps a pointer to the trace and writes to it up to its OnDestroy, so the
    // trace must outlive it.
    Probe(Trace& trace, std::string name) : _trace(&trace), _name(std::move(name)) {}

    // Empty until a test sets them. To act inside Awake or OnEnable on an active object, set the
    // action before the component is added, since adding it runs both hooks at once.
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void FixedUpdate() override { _trace->Add(_name + ".FixedUpdate"); }
    void Update() override { Hook("Update", onUpdate); }
    void LateUpdate() override { Hook("LateUpdate", onLateUpdate); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }

    const std::string& Label() const { return _name; }

private:
    // The entry goes in before the action runs, so the hook's own name comes ahead of whatever the
    // action causes: a deactivation inside OnEnable reads "a.OnEnable a.OnDisable".
    void Hook(const char* hook, const std::function<void(Probe&)>& action) {
        _trace->Add(_name + "." + hook);
        if (action) {
            action(*this);
        }
    }

    Trace* _trace;
    std::string _name;
};

// Only Update, to see frames without the noise of the other hooks.
class Ticker : public Component {
public:
    Ticker(Trace& trace, std::string name) : _trace(&trace), _name(std::move(name)) {}
    std::function<void(Ticker&)> onUpdate;
    // Writes the bare name, so "first first" stands for two updates.
    void Update() override {
        _trace->Add(_name);
        if (onUpdate) {
            onUpdate(*this);
        }
    }

private:
    Trace* _trace;
    std::string _name;
};

// Not derived from Component, so finding one through an object means looking at what a component
// implements and not just at its class.
class ICountable {
public:
    virtual ~ICountable() = default;
    virtual int Count() const = 0;
};

class Counted : public Component, public ICountable {
public:
    explicit Counted(int count) : _count(count) {}
    int Count() const override { return _count; }

private:
    int _count;
};

// An object with three probes a, b, c (in that order), active or not.
struct ThreeProbes {
    GameObject* object;
    Probe* a;
    Probe* b;
    Probe* c;
};

// The active state is set before the components are added. With false, no hook has run on return
// and the caller can still plant an onAwake action; with true, Awake and OnEnable have already
// run. The returned pointers own nothing and dangle once their component is destroyed.
ThreeProbes MakeThree(Trace& trace, bool active) {
    GameObject& object = GameObject::Create("Three");
    object.SetActive(active);
    Probe& a = object.AddComponent<Probe>(trace, "a");
    Probe& b = object.AddComponent<Probe>(trace, "b");
    Probe& c = object.AddComponent<Probe>(trace, "c");
    return {&object, &a, &b, &c};
}

class LifecycleTest : public TestSupport::WorldFixture {
protected:
    // One fixed step per frame keeps the traces short.
    void SetUp() override { Engine::Time::SetFixedDeltaTime(static_cast<float>(FRAME)); }
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrderAcrossAFrame) {
    Engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    GameObject& object = GameObject::Create("A");
    object.AddComponent<Probe>(trace, "a");
    EXPECT_EQ(trace.Joined(), "a.Awake a.OnEnable");
    trace.Clear();

    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "a.Start a.FixedUpdate a.Update a.LateUpdate");
    trace.Clear();

    // Destroy just queues the object. It still gets the whole next frame, and OnDisable and
    // OnDestroy follow its LateUpdate.
    Object::Destroy(&object);
    EXPECT_TRUE(trace.Entries().empty()) << "Destroy waits for the end of the frame";
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "a.FixedUpdate a.Update a.LateUpdate a.OnDisable a.OnDestroy");
}

TEST_F(LifecycleTest, InactiveObjectsWakeAtFirstActivationParentFirst) {
    GameObject& parent = GameObject::Create("P");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("C");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.AddComponent<Probe>(trace, "p");
    child.AddComponent<Probe>(trace, "c");
    // Two full frames leave no entry, not even an Awake. The child is active in itself but counts
    // as inactive through its parent.
    RunFrames(2);
    EXPECT_TRUE(trace.Entries().empty());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());

    // The parent finishes both Awake and OnEnable before the child's Awake begins; the walk
    // doesn't wake the whole tree first and enable it afterwards.
    parent.SetActive(true);
    EXPECT_EQ(trace.Joined(), "p.Awake p.OnEnable c.Awake c.OnEnable");
    trace.Clear();

    parent.SetActive(false);
    EXPECT_EQ(trace.Joined(), "p.OnDisable c.OnDisable");
    trace.Clear();
    parent.SetActive(true);
    EXPECT_EQ(trace.Joined(), "p.OnEnable c.OnEnable") << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabledAndStartsWhenFirstEnabled) {
    GameObject& object = GameObject::Create("A");
    Probe& probe = object.AddComponent<Probe>(trace, "a");
    // Awake and OnEnable ran when the probe was added, so disabling it adds OnDisable. Start is
    // still owed, because no frame has run while the probe was enabled.
    probe.SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(trace.Joined(), "a.Awake a.OnEnable a.OnDisable");
    trace.Clear();

    probe.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "a.OnEnable a.Start a.FixedUpdate a.Update a.LateUpdate");
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeLateUpdateAndUpdatesNextFrame) {
    GameObject& spawner = GameObject::Create("Spawner");
    Ticker& ticker = spawner.AddComponent<Ticker>(trace, "spawner");
    ticker.onUpdate = [&](Ticker& self) {
        self.onUpdate = nullptr;
        GameObject::Create("Spawned").AddComponent<Probe>(trace, "s");
    };
    RunFrames(1);
    // Awake and OnEnable run inside AddComponent, in the middle of the spawner's Update. The new
    // component then gets its Start and LateUpdate in the same frame, but no Update, as it joined
    // while the updates were under way.
    EXPECT_EQ(trace.Joined(), "spawner s.Awake s.OnEnable s.Start s.LateUpdate");
    trace.Clear();
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "s.FixedUpdate spawner s.Update s.LateUpdate");
}

TEST_F(LifecycleTest, ComponentDestroyedByAnEarlierUpdateIsNotCalledAgain) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    Ticker& killer = first.AddComponent<Ticker>(trace, "first");
    second.AddComponent<Ticker>(trace, "second");
    const Ref<GameObject> target(second);
    // Runs in both frames. In the second the Ref reads null, so DestroyImmediate receives a null
    // pointer and has to accept it.
    killer.onUpdate = [target](Ticker&) { Object::DestroyImmediate(target.Get()); };
    RunFrames(2);
    // "second" is missing even from the first frame: its component was destroyed after that
    // frame's updates had begun but before its own turn came.
    EXPECT_EQ(trace.Joined(), "first first");
    EXPECT_EQ(world.GetObjectCount(), 1);
}

TEST_F(LifecycleTest, DeactivatingInsideOnEnableStopsTheRestOfTheWalk) {
    GameObject& object = GameObject::Create("A");
    object.SetActive(false);
    Probe& first = object.AddComponent<Probe>(trace, "a");
    object.AddComponent<Probe>(trace, "b");
    first.onEnable = [&](Probe& self) {
        self.onEnable = nullptr;
        self.GetGameObject().SetActive(false);
    };
    object.SetActive(true);
    // The object is inactive again by the time the walk would reach b, so b gets no hook at all.
    // The second activation then gives b its first Awake, while a gets just OnEnable.
    EXPECT_EQ(trace.Joined(), "a.Awake a.OnEnable a.OnDisable");
    EXPECT_FALSE(object.IsActiveInHierarchy());
    trace.Clear();
    object.SetActive(true);
    EXPECT_EQ(trace.Joined(), "a.OnEnable b.Awake b.OnEnable");
}

TEST_F(LifecycleTest, SelfDestructionInsideCallbacksFreesOnlyAfterTheCallbackReturns) {
    // Each hook destroys its own object at once and then keeps reading its own fields; the
    // sanitizers catch any early free.
    for (const char* hook : {"Awake", "OnEnable", "Start", "Update"}) {
        trace.Clear();
        GameObject& object = GameObject::Create(hook);
        const Ref<GameObject> ref(object);
        auto destroyOwn = [&](Probe& self) {
            Object::DestroyImmediate(&self.GetGameObject());
            trace.Add(self.Label() + " still readable");
        };
        // Built before it is added, because AddComponent runs Awake and OnEnable at once on an
        // active object and an action set afterwards would miss them.
        auto probe = std::make_unique<Probe>(trace, "p");
        if (std::string(hook) == "Awake") {
            probe->onAwake = destroyOwn;
        } else if (std::string(hook) == "OnEnable") {
            probe->onEnable = destroyOwn;
        } else if (std::string(hook) == "Start") {
            probe->onStart = destroyOwn;
        } else {
            probe->onUpdate = destroyOwn;
        }
        object.AddComponent(std::move(probe));
        // Start and Update fire in the first of these frames; for the other two cases the object
        // is already gone.
        RunFrames(2);
        EXPECT_FALSE(ref) << hook;
        // Exactly one entry shows that the action ran to its end after the destruction, and one
        // OnDestroy that the object wasn't torn down a second time.
        EXPECT_EQ(trace.Count("p still readable"), 1) << hook << ": " << trace.Joined();
        EXPECT_EQ(trace.Count("p.OnDestroy"), 1) << hook << ": " << trace.Joined();
    }
    EXPECT_EQ(world.GetObjectCount(), 0);
}

TEST_F(LifecycleTest, RefsReadNullOnceDestroyed) {
    GameObject& queued = GameObject::Create("Queued");
    GameObject& immediate = GameObject::Create("Immediate");
    const Ref<GameObject> queuedRef(queued);
    const Ref<Engine::Transform> immediateTransform(immediate.GetTransform());
    const Ref<Counted> component(queued.AddComponent<Counted>(3));
    // The interface Ref follows the same component as the Ref it came from, so it must read null
    // together with it further down.
    const Ref<ICountable> asInterface = component.As<ICountable>();
    ASSERT_TRUE(asInterface);
    EXPECT_EQ(asInterface->Count(), 3);

    // A Ref to the transform reads null as soon as its object is destroyed, with no frame in
    // between.
    Object::DestroyImmediate(&immediate);
    EXPECT_FALSE(immediateTransform);

    Object::Destroy(&queued);
    EXPECT_TRUE(queuedRef) << "still there until the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(queuedRef);
    EXPECT_FALSE(component);
    EXPECT_FALSE(asInterface);
    EXPECT_TRUE(queuedRef == Ref<GameObject>(queuedRef)) << "equality survives the target";

    // A new object may reuse the slot; the old Ref must not see it.
    GameObject& reborn = GameObject::Create("Reborn");
    EXPECT_FALSE(queuedRef);
    EXPECT_TRUE(Ref<GameObject>(reborn));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObjectAndDestroyingTheTransformIsRefused) {
    GameObject& object = GameObject::Create("A");
    Probe& probe = object.AddComponent<Probe>(trace, "a");
    trace.Clear();
    Object::Destroy(&probe);
    // Refused without effect: the object and its transform are still there after the frame, while
    // the probe queued one line earlier is gone.
    Object::Destroy(&object.GetTransform());
    RunFrames(1);
    EXPECT_EQ(trace.Joined(), "a.Start a.FixedUpdate a.Update a.LateUpdate a.OnDisable a.OnDestroy");
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_NE(object.GetComponent<Engine::Transform>(), nullptr);
    EXPECT_EQ(world.GetObjectCount(), 1);
}

TEST_F(LifecycleTest, DestroyingAParentDisablesTheWholeTreeBeforeDestroyingIt) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
    child.GetTransform().SetParent(&parent.GetTransform());
    // Runs while the tree is being destroyed, so SetParent is asked to attach a live object to a
    // dying one.
    parent.AddComponent<Probe>(trace, "p").onDestroy = [&](Probe& self) {
        // Building under a dying parent is refused: the new object stays at the root.
        GameObject::Create("Late").GetTransform().SetParent(&self.GetTransform());
    };
    child.AddComponent<Probe>(trace, "c");
    trace.Clear();
    Object::DestroyImmediate(&parent);
    // Every OnDisable in the tree comes before the first OnDestroy, parent first in both passes. A
    // component's OnDestroy can thus count on the rest of the tree being disabled already.
    EXPECT_EQ(trace.Joined(), "p.OnDisable c.OnDisable p.OnDestroy c.OnDestroy");
    // Parent and child are gone and Late alone remains. The ASSERT also guards the lookups at
    // index 0.
    ASSERT_EQ(world.GetObjectCount(), 1);
    EXPECT_EQ(world.GetObjectAt(0).GetName(), "Late");
    EXPECT_EQ(world.GetObjectAt(0).GetTransform().GetParent(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject& object = GameObject::Create("A");
    const Ref<GameObject> ref(object);
    Object::Destroy(&object, 0.5f);
    // The delay has not run out after 29 frames and has after 31. Nothing is checked at frame 30,
    // so rounding in the summed frame time can't decide the result.
    RunFrames(29);
    EXPECT_TRUE(ref);
    RunFrames(2);
    EXPECT_FALSE(ref);
}

// The tree is Root with the children Inactive (3) and Second (2), and Grandchild (1) under
// Inactive. Switching Inactive off hides Grandchild as well.
TEST_F(LifecycleTest, LookupsFindClassesAndInterfacesInHierarchyOrder) {
    GameObject& root = GameObject::Create("Root");
    GameObject& inactive = GameObject::Create("Inactive");
    GameObject& second = GameObject::Create("Second");
    GameObject& grandchild = GameObject::Create("Grandchild");
    inactive.GetTransform().SetParent(&root.GetTransform());
    second.GetTransform().SetParent(&root.GetTransform());
    grandchild.GetTransform().SetParent(&inactive.GetTransform());
    inactive.SetActive(false);
    grandchild.AddComponent<Counted>(1);
    second.AddComponent<Counted>(2);
    inactive.AddComponent<Counted>(3);

    ASSERT_NE(root.GetComponentInChildren<ICountable>(), nullptr);
    // By default the inactive branch is skipped and Second answers with 2. With true, Inactive
    // comes first and answers with 3.
    EXPECT_EQ(root.GetComponentInChildren<ICountable>()->Count(), 2);
    EXPECT_EQ(root.GetComponentInChildren<ICountable>(true)->Count(), 3);
    std::vector<int> order;
    for (ICountable* found : root.GetComponentsInChildren<ICountable>(true)) {
        order.push_back(found->Count());
    }
    // Depth first: Inactive, then its child Grandchild, then Second.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(root.GetComponentsInChildren<ICountable>().size(), 1u);

    // The search starts at the object itself. Grandchild does carry a Counted, but it is inactive
    // through its parent, so it is passed over unless true is given.
    EXPECT_EQ(grandchild.GetComponentInParent<Counted>(), nullptr) << "inactive objects skipped";
    EXPECT_EQ(grandchild.GetComponentInParent<Counted>(true)->Count(), 1);
    EXPECT_EQ(second.GetComponent<ICountable>()->Count(), 2);
    EXPECT_EQ(GameObject::Find("Grandchild"), nullptr);
    EXPECT_EQ(GameObject::Find("Second"), &second);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject& hidden = GameObject::Create("Hidden");
    hidden.SetActive(false);
    GameObject& object = GameObject::Create("A");
    object.AddComponent<Probe>(trace, "a");
    trace.Clear();
    // Moving under an inactive parent changes the object's state in the hierarchy and fires the
    // same hooks as switching it off. The way back adds OnEnable but no second Awake.
    object.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_EQ(trace.Joined(), "a.OnDisable");
    object.GetTransform().SetParent(nullptr);
    EXPECT_EQ(trace.Joined(), "a.OnDisable a.OnEnable");
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    GameObject& object = GameObject::Create("Thrower");
    object.AddComponent<Ticker>(trace, "thrower").onUpdate = [](Ticker&) {
        throw std::runtime_error("boom");
    };
    GameObject::Create("Other").AddComponent<Ticker>(trace, "other");
    RunFrames(2);
    // The ticker writes its name before it throws, so two "thrower" entries show that it is still
    // called in the next frame. "other" shows that components after it get their turn.
    EXPECT_EQ(trace.Joined(), "thrower other thrower other");
}

// --- Component walks go on past a component erased mid-walk ------------------------------------

TEST_F(LifecycleTest, AComponentDestroyingItselfInAwakeDoesNotCostTheNextOneItsAwake) {
    ThreeProbes three = MakeThree(trace, false);
    // The object is still inactive, so this action is in place before the first Awake. Once a is
    // erased, b takes its position; a walk that simply moved on to the next index would skip b.
    three.a->onAwake = [](Probe& self) { Object::DestroyImmediate(&self); };

    three.object->SetActive(true);

    EXPECT_EQ(trace.Count("b.Awake"), 1) << trace.Joined();
    EXPECT_EQ(trace.Count("b.OnEnable"), 1) << trace.Joined();
    EXPECT_TRUE(three.b->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyingAnEarlierComponentInOnDisableStillDisablesTheRest) {
    ThreeProbes three = MakeThree(trace, true);
    Probe* a = three.a;
    // By now a has had its own OnDisable and sits earlier in the list. Erasing it shifts c down by
    // one, where a walk by index would miss it.
    three.b->onDisable = [a](Probe&) { Object::DestroyImmediate(a); };
    trace.Clear();

    three.object->SetActive(false);
    EXPECT_EQ(trace.Count("c.OnDisable"), 1) << trace.Joined();

    trace.Clear();
    RunFrames(1);
    // A component whose OnDisable was missed could go on being updated, so a frame is run to check
    // that too.
    EXPECT_EQ(trace.Count("c.Update"), 0) << "an inactive object's component was updated: " << trace.Joined();
}

TEST_F(LifecycleTest, DestroyingAComponentInOnDisableOfADyingObjectStillDisablesTheRest) {
    ThreeProbes three = MakeThree(trace, true);
    three.a->onDisable = [](Probe& self) { Object::DestroyImmediate(&self); };
    trace.Clear();

    Object::DestroyImmediate(three.object);

    // Here the object is being destroyed, not switched off. Even with a erased during the disable
    // pass, b must pass through OnDisable before its OnDestroy.
    EXPECT_EQ(trace.Count("b.OnDisable"), 1) << "OnDestroy without OnDisable: " << trace.Joined();
    EXPECT_EQ(trace.Count("b.OnDestroy"), 1) << trace.Joined();
}

// --- Destroy -----------------------------------------------------------------------------------

TEST_F(LifecycleTest, DestroyAfterADelayedDestroyStillDestroysAtTheEndOfTheFrame) {
    GameObject& object = GameObject::Create("Doomed");
    const Ref<GameObject> ref(object);
    // Ten seconds is far longer than the single frame run below, so an object gone by then was
    // destroyed by the second call.
    Object::Destroy(&object, 10.0f);
    Object::Destroy(&object);

    RunFrames(1);

    EXPECT_FALSE(ref) << "the undelayed Destroy was dropped because a delayed one was queued";
}

TEST_F(LifecycleTest, DestroyingTheParentFromTheChildsOnDestroyDuringTheChildsDestructionIsSafe) {
    GameObject& parent = GameObject::Create("Group");
    GameObject& child = GameObject::Create("Member");
    child.GetTransform().SetParent(&parent.GetTransform());
    Probe& member = child.AddComponent<Probe>(trace, "member");
    const Ref<GameObject> parentRef(parent);
    // The parent's destruction reaches down to the child, whose own destruction is still in
    // progress at this point.
    member.onDestroy = [parentRef](Probe&) { Object::DestroyImmediate(parentRef.Get()); };
    const int before = world.GetObjectCount();

    // The child must not be reaped twice: once by the parent's destruction, then by its own.
    Object::DestroyImmediate(&child);

    EXPECT_FALSE(parentRef);
    // Exactly two fewer: parent and child each leave the count once.
    EXPECT_EQ(world.GetObjectCount(), before - 2);
}

} // namespace
