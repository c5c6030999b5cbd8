/*
 * Copies objects in situations where the tree or the component list differs from what a plain copy
 * expects: under a parent that is being destroyed, under the original itself, and with a reference
 * to a component that has no counterpart in the copy. Small component types supply a callback
 * during destruction and a reflected reference, and the results are read back from the tree.
 */
#include "WorldFixture.h"

#include "engine/core/Instantiator.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <functional>

using Engine::Component;
using Engine::GameObject;
using Engine::Object;
using Engine::Ref;

namespace {

// Runs an action when disabled (as a dying object's components are).
class OnDisableAction : public Component {
public:
    std::function<void(OnDisableAction&)> action;
    void OnDisable() override {
        if (action) {
            action(*this);
        }
    }
};

// A component type Instantiate cannot copy, and two it can.
class Unregistered : public Component {};

class Filler : public Component {};

class Pointer : public Component {
public:
    // Reflected, so the copy takes this reference over and has to decide what it should name
    // there.
    Ref<Unregistered> secret;
    static void Reflect(Engine::TypeBuilder<Pointer>& type) { type.Field("secret", &Pointer::secret); }
};

class InstantiatorTest : public TestSupport::WorldFixture {
protected:
    // Runs once before the suite's tests. Unregistered is left out on purpose: the last test
    // relies on it having no registration.
    static void SetUpTestSuite() {
        Engine::TypeRegistry::RegisterComponent<Filler>("InstantiatorFiller");
        Engine::TypeRegistry::RegisterComponent<Pointer>("InstantiatorPointer");
    }
};

TEST_F(InstantiatorTest, InstantiatingUnderAnObjectBeingDestroyedDoesNotLeaveAChildOnTheDeadTree) {
    GameObject& prototype = GameObject::Create("Puff");
    GameObject& dying = GameObject::Create("Dying");
    Ref<GameObject> made;
    // Runs inside the DestroyImmediate call below, while both captured locals are still alive, and
    // hands the dying object's transform over as the parent.
    dying.AddComponent<OnDisableAction>().action = [&made, &prototype](OnDisableAction& self) {
        made = &Engine::Instantiator::Instantiate(prototype, &self.GetTransform());
    };

    // The copy must not join the tree after the tree was marked as dying (the reaper aborts).
    Object::DestroyImmediate(&dying);

    // Two outcomes pass: no copy is left, so the Ref reads null, or the copy lives on without a
    // parent.
    if (made) {
        EXPECT_EQ(made->GetTransform().GetParent(), nullptr) << "a live child of a destroyed object";
    }
}

TEST_F(InstantiatorTest, InstantiatingAnObjectUnderItselfCopiesTheTreeAsItWas) {
    GameObject& original = GameObject::Create("Splitter");
    GameObject& kid = GameObject::Create("Kid");
    kid.GetTransform().SetParent(&original.GetTransform());

    // The copy joins the original's children: copying them must not copy the copy again.
    GameObject& copy = Engine::Instantiator::Instantiate(original, &original.GetTransform());

    // The original had one child, Kid. The copy therefore has one, and the original now has two:
    // Kid and the copy.
    EXPECT_EQ(copy.GetTransform().GetChildCount(), 1);
    EXPECT_EQ(original.GetTransform().GetChildCount(), 2);
}

TEST_F(InstantiatorTest, AReferenceToAComponentThatCannotBeCopiedIsNotMovedOntoAnotherComponent) {
    GameObject& original = GameObject::Create("Original");
    Unregistered& secret = original.AddComponent<Unregistered>();
    original.AddComponent<Filler>();
    // The component order matters. The copy lacks Unregistered, so a reference matched by position
    // would land on the Filler that follows it.
    original.AddComponent<Pointer>().secret = &secret;

    GameObject& copy = Engine::Instantiator::Instantiate(original);

    const Pointer* copied = copy.GetComponent<Pointer>();
    ASSERT_NE(copied, nullptr);
    // Compared as plain addresses because the two component types are unrelated. Null and the
    // original's component are both accepted.
    const void* target = copied->secret.Get();
    EXPECT_NE(target, static_cast<const void*>(copy.GetComponent<Filler>()))
        << "Ref<Unregistered> now names the copy's Filler";
}

} // namespace
