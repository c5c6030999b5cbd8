/*
 * Checks who hears an emission, in which order, and what happens when subscriptions change while
 * one is running. PingListener components subscribe when enabled and append to the fixture's log,
 * so the order of the log is the order of the calls. The bus is a component reached through static
 * functions, which is why the fixture creates it before any listener. Later tests destroy
 * listeners, or the bus itself, and look at what still works.
 */
#include "game/Foundation/EventManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Foundation/E.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/MissingEventManagerExeption.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrel {
namespace {

constexpr std::string_view PING = "PING";
constexpr std::string_view PONG = "PONG";

// A component that follows the house convention: subscribes to PING in OnEnable and unsubscribes
// in OnDisable with a freshly built listener. Its reaction is logged and may do more.
class PingListener final : public Engine::Component {
public:
    std::string name;
    // Null until AddListener fills it in, by which time the component is already subscribed; a
    // PING emitted in between would dereference null.
    std::vector<std::string>* log = nullptr;
    // Runs after the name is logged, so anything it causes appears later in the log. Tests use it
    // to disable, destroy or emit from inside a callback.
    std::function<void(const EventArg&)> react;

    void OnEnable() override {
        EventManager::StartListening(PING, EventListener::Of<&PingListener::OnPing>(this));
    }
    void OnDisable() override {
        // Listeners compare equal by target and handler, so this new one matches the one made in
        // OnEnable.
        EventManager::StopListening(PING, EventListener::Of<&PingListener::OnPing>(this));
    }

    void OnPing(const EventArg& data) {
        log->push_back(name);
        if (react) {
            react(data);
        }
    }
    void OnPong(const EventArg& /*data*/) { log->push_back(name + ":pong"); }
};

class EventManagerTest : public ::testing::Test {
protected:
    EventManagerTest() { bus = &Engine::GameObject::Create("EventManager").AddComponent<EventManager>(); }

    PingListener& AddListener(const std::string& name) {
        PingListener& listener = Engine::GameObject::Create(name).AddComponent<PingListener>();
        listener.name = name;
        listener.log = &log;
        return listener;
    }

    // Passes only if the call throws this type with this text. ADD_FAILURE records a failure
    // without throwing, so the handler below does not swallow it; an exception of another type
    // escapes to the test framework.
    static void ExpectMissingBus(const std::function<void()>& use) {
        try {
            use();
            ADD_FAILURE() << "no MissingEventManagerExeption";
        } catch (const MissingEventManagerExeption& error) {
            EXPECT_STREQ("EventManager should be added to the LoadingScene before to start using it",
                         error.what());
        }
    }

    // Declared first, so it exists before the constructor creates the bus and outlives the members
    // below.
    Engine::World world;
    Engine::Ref<EventManager> bus;
    std::vector<std::string> log;
};

TEST_F(EventManagerTest, EmittingANameNobodySubscribedToDoesNothing) {
    // Subscribed to PING only; a log entry would mean that an emission reached the wrong name.
    AddListener("a");
    EXPECT_NO_THROW(EventManager::EmitEvent(GameEventType::GATE_ACTION, EventArg(7)));
    EXPECT_NO_THROW(EventManager::StopListening(GameEventType::GATE_ACTION, EventListener{}));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, ListenersRunInSubscriptionOrderWithTheArgument) {
    std::vector<int32_t> seen;
    for (const char* name : {"a", "b", "c"}) {
        AddListener(name).react = [&seen](const EventArg& data) {
            // An argument of the wrong kind would show as -1 in the comparison below.
            seen.push_back(data.AsInt().value_or(-1));
        };
    }
    EventManager::EmitEvent(PING, EventArg(42));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), log);
    EXPECT_EQ((std::vector<int32_t>{42, 42, 42}), seen);
}

TEST_F(EventManagerTest, DisablingAndEnablingAgainLeavesOneSubscription) {
    PingListener& listener = AddListener("a");
    listener.SetEnabled(false);
    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_TRUE(log.empty());

    listener.SetEnabled(true);
    // Switching the whole object off and on passes through OnDisable and OnEnable too. A missed
    // unsubscribe would leave two entries for "a" in the log.
    listener.GetGameObject().SetActive(false);
    listener.GetGameObject().SetActive(true);
    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_EQ(std::vector<std::string>{"a"}, log);
}

TEST_F(EventManagerTest, TheSameListenerTwiceRunsTwiceAndOneStopRemovesBoth) {
    PingListener& listener = AddListener("a");
    // OnEnable has already subscribed this pair, and the bus does not merge duplicates.
    EventManager::StartListening(PING, EventListener::Of<&PingListener::OnPing>(&listener));
    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_EQ(2u, log.size());

    // Another handler of the same target, and the same handler of another target, are not equal.
    PingListener& other = AddListener("b");
    // The order is now OnPing of "a" twice, OnPing of "b", OnPong of "a". The stop takes out the
    // first two and leaves the rest in their old order.
    EventManager::StartListening(PING, EventListener::Of<&PingListener::OnPong>(&listener));
    EventManager::StopListening(PING, EventListener::Of<&PingListener::OnPing>(&listener));
    log.clear();
    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_EQ((std::vector<std::string>{"b", "a:pong"}), log);
    EXPECT_TRUE(other.IsAlive());
}

TEST_F(EventManagerTest, ChangesMadeDuringAnEmissionShowFromTheNextOne) {
    PingListener& first = AddListener("first");
    PingListener& second = AddListener("second");
    PingListener& late = AddListener("late");
    late.SetEnabled(false);
    // An emission keeps to the listeners subscribed when it began. "second" still runs although it
    // was unsubscribed before its turn, and "late" has to wait.
    first.react = [&](const EventArg&) {
        first.SetEnabled(false);  // removes itself
        second.SetEnabled(false); // and the next one
        late.SetEnabled(true);    // adds a new one
    };

    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), log);

    log.clear();
    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_EQ(std::vector<std::string>{"late"}, log);
}

TEST_F(EventManagerTest, ANestedEmissionRunsToCompletionBeforeTheNextListener) {
    PingListener& outer = AddListener("outer");
    PingListener& pong = AddListener("pong-listener");
    AddListener("after");
    // This component now hears both names, so it appears twice in the log: first from the nested
    // PONG, then in its own turn for PING.
    EventManager::StartListening(PONG, EventListener::Of<&PingListener::OnPong>(&pong));
    outer.react = [&](const EventArg&) {
        EventManager::EmitEvent(PONG, E::NOTHING);
        log.push_back("outer-end");
    };

    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_EQ(
        (std::vector<std::string>{"outer", "pong-listener:pong", "outer-end", "pong-listener", "after"}),
        log);
}

TEST_F(EventManagerTest, AListenerDestroyedEarlierInTheSameEmissionIsSkipped) {
    PingListener& killer = AddListener("killer");
    PingListener& victim = AddListener("victim");
    PingListener& deferred = AddListener("deferred");
    AddListener("last");
    // Destruction takes effect at once, unlike unsubscribing: a listener whose object is gone when
    // its turn comes is passed over.
    killer.react = [&](const EventArg&) {
        Engine::Object::DestroyImmediate(&victim.GetGameObject());
        Engine::Object::Destroy(&deferred.GetGameObject()); // end of frame: still alive now
    };

    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_EQ((std::vector<std::string>{"killer", "deferred", "last"}), log);
}

TEST_F(EventManagerTest, ASecondBusDestroysItsOwnObjectAndTheFirstKeepsWorking) {
    AddListener("a");
    // The bus has moved to the scene that survives loading, so making another scene active below
    // does not remove it.
    EXPECT_EQ(&world.GetDontDestroyOnLoadScene(), &bus->GetGameObject().GetScene());

    world.SetActiveScene(world.CreateScene("LoadingScene", 0)); // the first scene loaded again
    Engine::GameObject& again = Engine::GameObject::Create("EventManager");
    // Taken before the component is added, because adding it destroys this object. From then on
    // the plain reference must not be used, and only the Ref can tell.
    const Engine::Ref<Engine::GameObject> againRef(again);
    const Engine::Ref<EventManager> second(again.AddComponent<EventManager>());
    EXPECT_FALSE(againRef);
    EXPECT_FALSE(second);

    EXPECT_EQ(bus.Get(), &EventManager::Instance());
    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_EQ(std::vector<std::string>{"a"}, log);
}

TEST_F(EventManagerTest, WithoutABusEverythingButStopListeningRaises) {
    // Goes through bus, so it can run only once in a test; afterwards the Ref is empty.
    const auto destroyBus = [&] { Engine::Object::DestroyImmediate(&bus->GetGameObject()); };
    // Destroyed by one of the listeners during an emission: the emission still finishes.
    AddListener("destroyer").react = [&](const EventArg&) { destroyBus(); };
    PingListener& after = AddListener("after");
    EventManager::EmitEvent(PING, E::NOTHING);
    EXPECT_EQ((std::vector<std::string>{"destroyer", "after"}), log);
    ASSERT_FALSE(bus);

    ExpectMissingBus([] { EventManager::Instance(); });
    ExpectMissingBus([] { EventManager::EmitEvent(PING, E::NOTHING); });
    ExpectMissingBus(
        [&] { EventManager::StartListening(PING, EventListener::Of<&PingListener::OnPing>(&after)); });
    // Listeners can outlive the bus, so stopping without one must stay silent; an exception here
    // would come out of the object's destruction.
    EXPECT_NO_THROW(Engine::Object::DestroyImmediate(&after.GetGameObject())); // unsubscribes in OnDisable
}

// A plain TEST, since the fixture would create a bus. WIN has no subscribers either, yet emitting
// raises: the check for the bus comes before the lookup of listeners.
TEST(EventManagerWithoutBusTest, RaisesBeforeAnyBusWasCreated) {
    Engine::World world;
    EXPECT_THROW(EventManager::Instance(), MissingEventManagerExeption);
    EXPECT_THROW(EventManager::EmitEvent(GameEventType::WIN, E::NOTHING), MissingEventManagerExeption);
    EXPECT_NO_THROW(EventManager::StopListening(GameEventType::WIN, EventListener{}));
}

} // namespace
} // namespace Tavrel
