/*
 * Registers listeners on a Callback, invokes it and reads from seen who ran, how often and in what
 * order. The handlers leave marks that can be told apart: OnValue stores the value, OnOther its
 * negative and FreeHandler ten times it. The world fixture supplies real objects as targets, so a
 * test can destroy one and see its listener skipped.
 */
#include "WorldFixture.h"

#include "engine/core/Callback.h"

using Engine::Callback;
using Engine::GameObject;
using Engine::Listener;
using Engine::Object;

namespace {

// A free function has no target to keep state in, so it reaches the test's vector through this
// pointer, which must be set before FreeHandler runs.
std::vector<int>* freeSeen = nullptr;
void FreeHandler(int value) {
    freeSeen->push_back(value * 10);
}

class Subscriber : public Engine::Component {
public:
    std::vector<int>* seen = nullptr;
    // Runs after the value is recorded, while Invoke is still going through its listeners, so a
    // test can edit the callback in the middle of a call.
    std::function<void()> during;
    void OnValue(int value) {
        seen->push_back(value);
        if (during) {
            during();
        }
    }
    void OnOther(int value) { seen->push_back(-value); }
};

class CallbackTest : public TestSupport::WorldFixture {
protected:
    Subscriber& Make(const char* name) {
        Subscriber& subscriber = GameObject::Create(name).AddComponent<Subscriber>();
        // The handlers write through this pointer without checking it, so it has to be set before
        // the first Invoke.
        subscriber.seen = &seen;
        return subscriber;
    }
    std::vector<int> seen;
    Callback<int> callback;
};

TEST_F(CallbackTest, ListenersAreEqualByTargetAndHandlerEvenWhenBuiltApart) {
    Subscriber& a = Make("A");
    Subscriber& b = Make("B");
    EXPECT_TRUE(Listener<int>::Of<&Subscriber::OnValue>(&a) == Listener<int>::Of<&Subscriber::OnValue>(&a));
    EXPECT_FALSE(Listener<int>::Of<&Subscriber::OnValue>(&a) == Listener<int>::Of<&Subscriber::OnValue>(&b));
    EXPECT_FALSE(Listener<int>::Of<&Subscriber::OnValue>(&a) == Listener<int>::Of<&Subscriber::OnOther>(&a));

    callback.Add(Listener<int>::Of<&Subscriber::OnValue>(&a));
    callback.Add(Listener<int>::Of<&Subscriber::OnValue>(&a));
    callback.Add(Listener<int>::Of<&Subscriber::OnOther>(&a));
    callback.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 1, -1})) << "duplicates run twice, in order";
    callback.Remove(Listener<int>::Of<&Subscriber::OnValue>(&a));
    seen.clear();
    callback.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{-2})) << "removal takes every equal entry";
}

TEST_F(CallbackTest, ACallSeesTheListAsItStoodAndSkipsTargetsThatDieDuringIt) {
    Subscriber& first = Make("First");
    Subscriber& second = Make("Second");
    Subscriber& third = Make("Third");
    callback.Add(Listener<int>::Of<&Subscriber::OnValue>(&first));
    callback.Add(Listener<int>::Of<&Subscriber::OnValue>(&second));
    callback.Add(Listener<int>::Of<&Subscriber::OnValue>(&third));
    first.during = [&] {
        callback.Remove(Listener<int>::Of<&Subscriber::OnValue>(&second)); // still called this time
        callback.Add(Listener<int>::Of<&Subscriber::OnOther>(&first));     // from the next call on
        Object::DestroyImmediate(&third.GetGameObject());                  // skipped at once
    };
    callback.Invoke(5);
    // The two fives come from first and second. Third died before its turn, and the listener added
    // during the call would have shown up as -5.
    EXPECT_EQ(seen, (std::vector<int>{5, 5}));
    // Without this the next Invoke would repeat the edits and add OnOther a second time.
    first.during = nullptr;
    seen.clear();
    callback.Invoke(6);
    EXPECT_EQ(seen, (std::vector<int>{6, -6}));
    // First's OnValue and OnOther remain; the entry of the destroyed third no longer counts.
    EXPECT_EQ(callback.Count(), 2);
}

TEST_F(CallbackTest, TaggedAndFreeListenersFollowTheSameRules) {
    freeSeen = &seen;
    Subscriber& owner = Make("Owner");
    const char tag = 0;
    callback.Add(Listener<int>::Of<&FreeHandler>());
    callback.Add(
        Listener<int>::Tagged(Engine::Ref<Object>(&owner), &tag, [&](int value) { seen.push_back(value); }));
    callback.Invoke(1);
    Object::DestroyImmediate(&owner.GetGameObject());
    callback.Invoke(2);
    callback.Remove(Listener<int>::Of<&FreeHandler>());
    callback.Invoke(3);
    // The first Invoke gives 10 and 1, in the order of adding. The second gives only 20 because
    // the tagged listener's owner is gone, and the third finds nobody left to call.
    EXPECT_EQ(seen, (std::vector<int>{10, 1, 20}));
}

} // namespace
