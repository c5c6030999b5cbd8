// Faults found by reading the core: each test shows one, and fails (or aborts) until it is fixed.
#include "WorldFixture.h"

#include "engine/core/Instantiator.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <string>

using Engine::Component;
using Engine::GameObject;
using Engine::NextFrame;
using Engine::Object;
using Engine::Ref;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Time;
using TestSupport::Trace;

namespace {

// Records "<name>.<Hook>" and runs an optional action inside the hook.
class Hooked : public Component {
public:
    // The trace is kept by address, so it must outlive the component and any late OnDestroy it
    // still receives.
    Hooked(Trace& trace, std::string name) : _trace(&trace), _name(std::move(name)) {}

    // These can only be assigned once AddComponent has returned, so a test that needs onAwake must
    // add the component to an inactive object and activate it afterwards.
    std::function<void(Hooked&)> onAwake, onDisable, onDestroy;

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { _trace->Add(_name + ".OnEnable"); }
    void Update() override { _trace->Add(_name + ".Update"); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }

private:
    // The entry is written before the action runs, so the hook is on record even when the action
    // destroys this component or its whole object. Calling an empty std::function would throw,
    // hence the check.
    void Hook(const char* hook, const std::function<void(Hooked&)>& action) {
        _trace->Add(_name + "." + hook);
        if (action) {
            action(*this);
        }
    }

    Trace* _trace;
    std::string _name;
};

// An object with three hooked components a, b, c (in that order) on an inactive object.
struct ThreeHooked {
    GameObject* object;
    Hooked* a;
    Hooked* b;
    Hooked* c;
};

// The active flag is applied before the components are added, so with false the caller gets the
// pointers back while the Awake hooks are still to come. The returned pointers own nothing: a test
// that destroys one component must not follow that pointer afterwards.
ThreeHooked MakeThree(Trace& trace, bool active) {
    GameObject& object = GameObject::Create("Three");
    object.SetActive(active);
    Hooked& a = object.AddComponent<Hooked>(trace, "a");
    Hooked& b = object.AddComponent<Hooked>(trace, "b");
    Hooked& c = object.AddComponent<Hooked>(trace, "c");
    return {&object, &a, &b, &c};
}

// Copy tests: a component type Instantiate cannot copy, and two it can.
class Unregistered : public Component {};

// Sits directly behind the Unregistered component in the copy test, so a reference matched by
// position instead of by identity would land on it.
class Filler : public Component {};

class Pointer : public Component {
public:
    Ref<Unregistered> secret;
    // Naming the Ref as a field is what makes a copy carry it, and so puts the reference through
    // Instantiate's handling of references.
    static void Reflect(Engine::TypeBuilder<Pointer>& type) { type.Field("secret", &Pointer::secret); }
};

// Routines that write "<label>@<frame>".
class Runner : public Component {
public:
    explicit Runner(Trace& trace) : _trace(&trace) {}

    void Mark(const std::string& label) { _trace->Add(label + "@" + std::to_string(Time::FrameCount())); }

    // The label is taken by value because a coroutine outlives the call that made it; a reference
    // to the caller's temporary would dangle after the first wait.
    Routine EveryFrame(std::string label) {
        while (true) {
            Mark(label);
            co_await NextFrame();
        }
    }
    // Writes nothing and ends on its first resumption, so its end falls in the middle of a pass
    // over the waiting routines.
    Routine OneFrame() { co_await NextFrame(); }
    Routine AfterThenStart(RoutineHandle awaited, std::string label) {
        co_await awaited;
        // Starts the new routine from inside a resumption and then ends, so the new one runs to
        // its first wait while the pass is still under way.
        StartRoutine(EveryFrame(std::move(label)));
    }

private:
    Trace* _trace;
};

class ReviewFindingsTest : public TestSupport::WorldFixture {
protected:
    // Runs once before the first test of the suite. Unregistered is left out on purpose, since the
    // copy test needs a type that Instantiate cannot copy.
    static void SetUpTestSuite() {
        Engine::TypeRegistry::RegisterComponent<Filler>("ReviewFiller");
        Engine::TypeRegistry::RegisterComponent<Pointer>("ReviewPointer");
    }
};

// --- Component walks skip the component after one that is erased mid-walk -----------------------

TEST_F(ReviewFindingsTest, AComponentDestroyingItselfInAwakeDoesNotCostTheNextOneItsAwake) {
    ThreeHooked three = MakeThree(trace, false);
    three.a->onAwake = [](Hooked& self) { Object::DestroyImmediate(&self); };

    three.object->SetActive(true);

    // A count of exactly one rules out both a skipped hook and one that is run again after the
    // walk is adjusted.
    EXPECT_EQ(trace.Count("b.Awake"), 1) << trace.Joined();
    EXPECT_EQ(trace.Count("b.OnEnable"), 1) << trace.Joined();
    EXPECT_TRUE(three.b->IsActiveAndEnabled());
}

TEST_F(ReviewFindingsTest, DestroyingAnEarlierComponentInOnDisableStillDisablesTheRest) {
    ThreeHooked three = MakeThree(trace, true);
    Hooked* a = three.a;
    // The component being disabled removes one that the walk has already passed. With a, b, c at
    // positions 0, 1, 2, erasing a while the walk stands at 1 moves c to 1, so a plain step to 2
    // would miss it.
    three.b->onDisable = [a](Hooked&) { Object::DestroyImmediate(a); };
    // Drops the entries from setup, so the counts below cover the deactivation alone.
    trace.Clear();

    three.object->SetActive(false);
    EXPECT_EQ(trace.Count("c.OnDisable"), 1) << trace.Joined();

    trace.Clear();
    RunFrames(1);
    EXPECT_EQ(trace.Count("c.Update"), 0) << "an inactive object's component was updated: " << trace.Joined();
}

TEST_F(ReviewFindingsTest, DestroyingAComponentInOnDisableOfADyingObjectStillDisablesTheRest) {
    ThreeHooked three = MakeThree(trace, true);
    three.a->onDisable = [](Hooked& self) { Object::DestroyImmediate(&self); };
    trace.Clear();

    // Here the walk over the components is part of the object's own destruction, and a removes
    // itself during it. The component b must still get both hooks, once each.
    Object::DestroyImmediate(three.object);

    EXPECT_EQ(trace.Count("b.OnDisable"), 1) << "OnDestroy without OnDisable: " << trace.Joined();
    EXPECT_EQ(trace.Count("b.OnDestroy"), 1) << trace.Joined();
}

// --- Destroy ---------------------------------------------------------------------------------------

TEST_F(ReviewFindingsTest, DestroyAfterADelayedDestroyStillDestroysAtTheEndOfTheFrame) {
    GameObject& object = GameObject::Create("Doomed");
    const Ref<GameObject> ref(object);
    // Ten seconds is far beyond the single frame run below, so if the object is gone by then, only
    // the second, undelayed call can have done it.
    Object::Destroy(&object, 10.0f);
    Object::Destroy(&object);

    RunFrames(1);

    EXPECT_FALSE(ref) << "the undelayed Destroy was dropped because a delayed one was queued";
}

TEST_F(ReviewFindingsTest, DestroyingTheParentFromTheChildsOnDestroyDuringTheChildsDestructionIsSafe) {
    GameObject& parent = GameObject::Create("Group");
    GameObject& child = GameObject::Create("Member");
    child.GetTransform().SetParent(&parent.GetTransform());
    Hooked& member = child.AddComponent<Hooked>(trace, "member");
    const Ref<GameObject> parentRef(parent);
    // The destruction is nested: destroying the child runs this hook, which destroys the parent
    // while the child is still part of the parent's tree. The hook holds a Ref, which can be
    // tested for a destroyed parent, where a plain reference could not.
    member.onDestroy = [parentRef](Hooked&) { Object::DestroyImmediate(parentRef.Get()); };
    const int before = world.GetObjectCount();

    // Aborts in RemoveFromWorld: the child is reaped by the parent's destruction, then again by
    // its own.
    Object::DestroyImmediate(&child);

    EXPECT_FALSE(parentRef);
    // Parent and child must each leave the count once; a child removed twice would give before -
    // 3.
    EXPECT_EQ(world.GetObjectCount(), before - 2);
}

// --- Instantiate -------------------------------------------------------------------------------------

TEST_F(ReviewFindingsTest, InstantiatingUnderAnObjectBeingDestroyedDoesNotLeaveAChildOnTheDeadTree) {
    GameObject& prototype = GameObject::Create("Puff");
    GameObject& dying = GameObject::Create("Dying");
    Hooked& hooked = dying.AddComponent<Hooked>(trace, "dying");
    Ref<GameObject> made;
    // Capturing the locals by reference is fine because the hook runs inside the DestroyImmediate
    // call below, while they are still in scope.
    hooked.onDisable = [&made, &prototype](Hooked& self) {
        made = &Engine::Instantiator::Instantiate(prototype, &self.GetTransform());
    };

    // Aborts in the reaper: the copy joined the tree after the tree was marked as dying.
    Object::DestroyImmediate(&dying);

    // Two outcomes are accepted: no copy survives, or one survives without a parent. A surviving
    // copy that is still attached to the destroyed object is not.
    if (made) {
        EXPECT_EQ(made->GetTransform().GetParent(), nullptr) << "a live child of a destroyed object";
    }
}

TEST_F(ReviewFindingsTest, InstantiatingAnObjectUnderItselfCopiesTheTreeAsItWas) {
    GameObject& original = GameObject::Create("Splitter");
    GameObject& kid = GameObject::Create("Kid");
    kid.GetTransform().SetParent(&original.GetTransform());

    // Recurses without end: the copy joins the original's children while they are being copied.
    GameObject& copy = Engine::Instantiator::Instantiate(original, &original.GetTransform());

    // The copy holds only a copy of Kid, while the original now holds Kid and the new copy.
    EXPECT_EQ(copy.GetTransform().GetChildCount(), 1);
    EXPECT_EQ(original.GetTransform().GetChildCount(), 2);
}

TEST_F(ReviewFindingsTest, AReferenceToAComponentThatCannotBeCopiedIsNotMovedOntoAnotherComponent) {
    GameObject& original = GameObject::Create("Original");
    // The order of the three components matters. Leaving out Unregistered moves Filler up one
    // place in the copy, so a lookup by the original's position would find Filler where the secret
    // used to be.
    Unregistered& secret = original.AddComponent<Unregistered>();
    original.AddComponent<Filler>();
    original.AddComponent<Pointer>().secret = &secret;

    GameObject& copy = Engine::Instantiator::Instantiate(original);

    const Pointer* copied = copy.GetComponent<Pointer>();
    ASSERT_NE(copied, nullptr);
    // Compared as untyped addresses because Unregistered and Filler are unrelated types, whose
    // pointers cannot be compared directly. The test leaves open whether the reference ends up
    // null or still names the original's component.
    const void* target = copied->secret.Get();
    EXPECT_NE(target, static_cast<const void*>(copy.GetComponent<Filler>()))
        << "Ref<Unregistered> now names the copy's Filler";
}

// --- Routines ------------------------------------------------------------------------------------------

TEST_F(ReviewFindingsTest, ARoutineStartedInAReusedSlotDuringAPassStillResumesInStartOrder) {
    Runner& runner = GameObject::Create("Runner").AddComponent<Runner>(trace);
    const RoutineHandle first = runner.StartRoutine(runner.OneFrame());
    runner.StartRoutine(runner.AfterThenStart(first, "late"));
    runner.StartRoutine(runner.EveryFrame("early"));

    // Frame 1: `first` ends, which starts "late" in the slot `first` just freed; "late" then
    // waits in the place the pass keeps for the routine it resumed, ahead of "early".
    RunFrames(2);

    // In frame 1 "late" is started while `first` is ending, before the pass reaches "early", so it
    // writes ahead of it. From frame 2 on start order rules, and "early" was started before
    // "late".
    EXPECT_EQ(trace.Joined(), "early@0 late@1 early@1 early@2 late@2");
}

} // namespace
