// The command relay: senders' one-shot and cool-down rules, handlers' delays, the receiver's
// registration list, the sliding transformer and the platform it carries.
#include "TrackFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "game/Track/GameCommandHandler.h"
#include "game/Track/GameCommandReceiver.h"
#include "game/Track/Platform.h"
#include "game/Track/SendGameCommand.h"
#include "game/Track/SimpleTranslator.h"

#include <cmath>
#include <functional>

namespace {

using Tavrel::GameCommandType;
using Tavrel::LoopType;

/// Counts its performances and the game time of the last; runs `onPerform` first, if set.
class CountingHandler final : public Tavrel::GameCommandHandler {
public:
    // The count and the time are stored before the hook runs, so they already include this
    // performance when the hook changes the receiver's list.
    void PerformInteraction() override {
        ++performed;
        performedAt = Engine::Time::CurrentTime();
        if (onPerform) {
            onPerform();
        }
    }
    int performed = 0;
    // Negative until the first performance, because 0 is a game time at which a handler can really
    // perform.
    float performedAt = -1.0f;
    std::function<void()> onPerform;
};

// The helpers share `receiver`: Handler() points it at a new object, and Sender() wires a button
// to whatever it points at then. A test therefore calls Handler() before Sender(), unless it wants
// a sender with no receiver.
class CommandRelayTest : public TestSupport::TrackFixture {
protected:
    /// An object with a receiver and a handler of `type`.
    CountingHandler& Handler(GameCommandType type = GameCommandType::Open, bool oneShot = false,
                             float coolDown = 0.0f, float startDelay = 0.0f) {
        // Each call makes another door and moves `receiver` to it; handlers from earlier calls
        // stay on their own receivers and no longer hear commands sent through the field.
        Engine::GameObject& object = Engine::GameObject::Create("Door");
        receiver = &object.AddComponent<Tavrel::GameCommandReceiver>();
        auto& handler = AddHandler(object, type, oneShot, coolDown, startDelay);
        return handler;
    }
    static CountingHandler& AddHandler(Engine::GameObject& object, GameCommandType type, bool oneShot = false,
                                       float coolDown = 0.0f, float startDelay = 0.0f) {
        // Configured before it wakes, as data would be: make it on an inactive object.
        const bool wasActive = object.IsActiveSelf();
        object.SetActive(false);
        auto& handler = object.AddComponent<CountingHandler>();
        handler.Configure(type, oneShot, coolDown, startDelay);
        // Restores the earlier state rather than switching the object on, so an object that is
        // still being set up stays inactive. On an active door the handler wakes here, which is
        // when it joins the receiver's list.
        object.SetActive(wasActive);
        return handler;
    }
    Tavrel::SendGameCommand& Sender(bool oneShot, float coolDown,
                                    GameCommandType type = GameCommandType::Open) {
        auto& sender = Engine::GameObject::Create("Button").AddComponent<Tavrel::SendGameCommand>();
        sender.Configure(type, receiver, oneShot, coolDown);
        return sender;
    }
    /// Runs physics frames for about `seconds` of game time.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds / STEP))); }

    // Not owned: it belongs to the object made last by Handler() or by a derived fixture, and
    // stays null until then.
    Tavrel::GameCommandReceiver* receiver = nullptr;
};

TEST_F(CommandRelayTest, ASenderPassesItsFirstSendThenKeepsItsCoolDownAndOneShotRules) {
    // A fresh sender has never sent: its first send passes even in the first second of game time.
    CountingHandler& handler = Handler();
    Tavrel::SendGameCommand& sender = Sender(false, 1.0f);
    // Guards the premise of the test: if the clock were already past the cool-down, a sender that
    // wrongly counted from time 0 would pass as well.
    ASSERT_LT(Engine::Time::CurrentTime(), 1.0f);
    sender.Send();
    EXPECT_EQ(handler.performed, 1);
    EXPECT_TRUE(sender.IsTriggered());
    RunSeconds(0.5f);
    sender.Send(); // 0.5 s later, inside the cool-down
    EXPECT_EQ(handler.performed, 1);
    // 0.5 s and 0.6 s make 1.1 s since the send that passed, just over the 1 s cool-down.
    RunSeconds(0.6f);
    sender.Send();
    EXPECT_EQ(handler.performed, 2);

    // Both senders reach the same handler, so its count goes on from 2: one send gets through and
    // makes it 3. With no cool-down set, only the one-shot rule can hold back the later two.
    Tavrel::SendGameCommand& once = Sender(true, 0.0f);
    once.Send();
    RunSeconds(3.0f);
    once.Send();
    once.Send();
    EXPECT_EQ(handler.performed, 3);
}

TEST_F(CommandRelayTest, AHandlerPassesItsFirstCommandThenKeepsItsCoolDownAndOneShotRules) {
    // A one-shot handler with a cool-down performs on its first command, at game time 0 too.
    CountingHandler& oneShot = Handler(GameCommandType::Open, true, 1.0f);
    receiver->Receive(GameCommandType::Open);
    EXPECT_EQ(oneShot.performed, 1);
    // Twice the cool-down, so only the one-shot rule can explain why the second command is
    // ignored.
    RunSeconds(2.0f);
    receiver->Receive(GameCommandType::Open);
    EXPECT_EQ(oneShot.performed, 1);

    // This handler sits on a new door with its own receiver, so the commands below do not reach
    // the one-shot handler above.
    CountingHandler& cooled = Handler(GameCommandType::Close, false, 1.0f);
    receiver->Receive(GameCommandType::Close);
    RunSeconds(0.5f);
    receiver->Receive(GameCommandType::Close);
    EXPECT_EQ(cooled.performed, 1);
    // The ignored command does not restart the cool-down: 1.1 s have passed since the one that was
    // performed, but only 0.6 s since the ignored one.
    RunSeconds(0.6f);
    receiver->Receive(GameCommandType::Close);
    EXPECT_EQ(cooled.performed, 2);
    // Other types reach neither; a type nobody answers does nothing.
    receiver->Receive(GameCommandType::Spawn);
    EXPECT_EQ(cooled.performed, 2);
}

TEST_F(CommandRelayTest, AHandlerWithAStartDelayPerformsThatLongAfterTheCommand) {
    // Moves the clock off zero first, so that a delay measured from the start of the game would
    // not look like one measured from the command.
    RunSeconds(1.0f);
    CountingHandler& handler = Handler(GameCommandType::Open, false, 0.0f, 2.0f);
    const float sentAt = Engine::Time::CurrentTime();
    receiver->Receive(GameCommandType::Open);
    RunSeconds(1.9f);
    EXPECT_EQ(handler.performed, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(handler.performed, 1);
    // The handler can only perform on a frame, so the time may miss the exact 2 s by about a step;
    // 0.03 allows one and a half steps of 0.02 s.
    EXPECT_NEAR(handler.performedAt - sentAt, 2.0f, 0.03f);
}

TEST_F(CommandRelayTest, ASenderOrHandlerWithoutAReceiverLogsOnceAndDoesNothing) {
    // Capture starts before the handler is made, because its message appears without any command
    // being sent.
    Engine::LogCapture log;
    Engine::GameObject& lone = Engine::GameObject::Create("LoneHandler");
    CountingHandler& handler = AddHandler(lone, GameCommandType::Open);
    EXPECT_EQ(handler.Receiver(), nullptr);
    EXPECT_EQ(log.Count("'LoneHandler'"), 1) << log.Text();

    // `receiver` is still null here because AddHandler(), unlike Handler(), does not set it.
    Tavrel::SendGameCommand& sender = Sender(false, 0.0f); // no receiver made yet
    sender.Send();
    sender.Send();
    // A send that found no receiver does not count as sent, and the second attempt adds no second
    // message.
    EXPECT_FALSE(sender.IsTriggered());
    EXPECT_EQ(log.Count("SendGameCommand on 'Button'"), 1) << log.Text();
    EXPECT_EQ(log.Count("interactiveObject"), 1) << log.Text();
}

TEST_F(CommandRelayTest, ReceiveRunsTheListAsItStoodWhenTheCommandArrived) {
    CountingHandler& first = Handler();
    Engine::GameObject& door = first.GetGameObject();
    CountingHandler& second = AddHandler(door, GameCommandType::Open);
    // Ends up pointing at the last of the eight handlers added below, which stands for all of them
    // in the checks.
    CountingHandler* added = nullptr;
    // The first handler takes itself off and adds new handlers while the list runs (enough of
    // them to make the list grow).
    first.onPerform = [&] {
        // The handler removes its own entry while Receive is still going through the list, so
        // `second` would be skipped if the loop followed the live list by index.
        receiver->Remove(GameCommandType::Open, first);
        for (int i = 0; i < 8; ++i) {
            added = &AddHandler(door, GameCommandType::Open);
        }
    };
    receiver->Receive(GameCommandType::Open);
    EXPECT_EQ(first.performed, 1);
    EXPECT_EQ(second.performed, 1);
    EXPECT_EQ(added->performed, 0);
    // Two handlers, less the one that removed itself, plus eight new ones: 2 - 1 + 8 = 9. Adding
    // them switched the door off and on eight times, and that did not put `first` back on the
    // list.
    EXPECT_EQ(receiver->HandlerCount(GameCommandType::Open), 9);
    // With the hook cleared, a second Receive cannot add more handlers and upset the counts below.
    first.onPerform = nullptr;
    receiver->Receive(GameCommandType::Open);
    EXPECT_EQ(first.performed, 1);
    EXPECT_EQ(second.performed, 2);
    EXPECT_EQ(added->performed, 1);
    // A destroyed handler leaves the list.
    Engine::Object::DestroyImmediate(&second);
    EXPECT_EQ(receiver->HandlerCount(GameCommandType::Open), 8);
}

// Adds a sliding bridge to the relay: a rig with the receiver and the translator, a deck under it
// with the body that moves, and a trigger on the deck whose platform carries a character. A
// command given to `receiver` starts the translator, which moves the body, and the platform passes
// that movement on. The constructor sets `receiver` itself, so these tests need no Handler() call.
class TranslatorTest : public CommandRelayTest {
protected:
    TranslatorTest() {
        Engine::GameObject& rig = Engine::GameObject::Create("BridgeRig");
        // The offset along x tells local from world positions: the travel is given relative to the
        // rig, while the body's position is checked in the world, at x = 10.
        rig.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        receiver = &rig.AddComponent<Tavrel::GameCommandReceiver>();
        Engine::GameObject& deck = Engine::GameObject::Create("Deck");
        deck.GetTransform().SetParent(&rig.GetTransform(), false);
        deck.GetTransform().SetLocalPosition({0.0f, 0.0f, -1.0f});
        body = &deck.AddComponent<Engine::Rigidbody>();
        // The translator sets where the deck goes; as a kinematic body without gravity it is not
        // pushed or pulled off that path.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        deck.AddComponent<Engine::BoxCollider>(Engine::Vector3(2.0f, 0.5f, 2.0f));
        // A trigger over the deck carries a character standing on it.
        Engine::GameObject& top = Engine::GameObject::Create("Top");
        top.GetTransform().SetParent(&deck.GetTransform(), false);
        top.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        top.AddComponent<Engine::BoxCollider>(Engine::Vector3(2.0f, 1.5f, 2.0f)).SetIsTrigger(true);
        platform = &top.AddComponent<Tavrel::Platform>();
        platform->SetLayers(Engine::LayerMask::Of(*Engine::Layers::NameToLayer("PLAYER")));
        // The translator is set up on an inactive rig for the same reason as in AddHandler(): it
        // must have its type, body and points before it wakes.
        rig.SetActive(false);
        translator = &rig.AddComponent<Tavrel::SimpleTranslator>();
        translator->Configure(GameCommandType::Open, false, 0.0f, 0.0f);
        translator->SetBody(body);
        // Two units of travel along z, so position 0 is z = -1, halfway is z = 0 and position 1 is
        // z = 1.
        translator->SetPoints({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f});
        rig.SetActive(true);
    }

    Engine::Rigidbody* body = nullptr;
    Tavrel::Platform* platform = nullptr;
    Tavrel::SimpleTranslator* translator = nullptr;
};

TEST_F(TranslatorTest, AOnceTranslatorReachesItsEndAfterItsDurationAndStaysThere) {
    translator->SetMotion(LoopType::Once, 2.0f);
    // The stop command goes to a receiver of its own, so the count in `stopped` shows how often
    // the translator reported its end and nothing else.
    auto& stop = Engine::GameObject::Create("Stop").AddComponent<Tavrel::GameCommandReceiver>();
    CountingHandler& stopped = AddHandler(stop.GetGameObject(), GameCommandType::Stop);
    auto& onStop = Engine::GameObject::Create("OnStop").AddComponent<Tavrel::SendGameCommand>();
    onStop.Configure(GameCommandType::Stop, &stop, false, 0.0f);
    translator->SetCommands(nullptr, &onStop);

    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().z, -1.0f) << "it waits for its command";
    receiver->Receive(GameCommandType::Open);
    // Half of the 2 s duration, so the deck stands in the middle of its travel, at z = 0.
    RunFrames(50); // 1 s of physics time
    EXPECT_NEAR(body->GetPosition().z, 0.0f, 1e-3f);
    EXPECT_TRUE(translator->IsEnabled());
    RunFrames(50);
    EXPECT_NEAR(body->GetPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(body->GetPosition().z, 1.0f, 1e-4f);
    // On arrival the translator switches itself off and turns its direction round to -1.
    EXPECT_FALSE(translator->IsEnabled());
    EXPECT_EQ(translator->Direction(), -1.0f);
    EXPECT_EQ(stopped.performed, 1);
    // As long again as the whole travel: if it were still running it would move back or report its
    // end a second time.
    RunSeconds(2.0f);
    EXPECT_NEAR(body->GetPosition().z, 1.0f, 1e-4f);
    EXPECT_EQ(stopped.performed, 1);
}

TEST_F(TranslatorTest, EveryLoopStaysOnItsTravelWithNoDurationOrRunningBackwards) {
    struct Case {
        LoopType loop;
        float duration;
        float direction;
        float step;
        float expected; // position after one step from time 0
    };
    // With no duration the progress would be a division by zero, and 0 / 0 for a step of 0, yet
    // the expected position is the end, 1. Backwards from 0, a quarter step reaches -0.25: Repeat
    // wraps it to 0.75 and PingPong mirrors it to 0.25. At -1.25 PingPong has turned at 1 and is
    // back at 0.75.
    const Case cases[] = {
        {LoopType::Once, 0.0f, 1.0f, 0.02f, 1.0f},       {LoopType::PingPong, 0.0f, 1.0f, 0.02f, 1.0f},
        {LoopType::Repeat, 0.0f, 1.0f, 0.02f, 1.0f},     {LoopType::Repeat, 0.0f, 1.0f, 0.0f, 1.0f},
        {LoopType::Repeat, 1.0f, -1.0f, 0.25f, 0.75f},   {LoopType::PingPong, 1.0f, -1.0f, 0.25f, 0.25f},
        {LoopType::PingPong, 1.0f, -1.0f, 1.25f, 0.75f}, {LoopType::Repeat, 1.0f, 1.0f, 1.25f, 0.25f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << static_cast<int>(test.loop) << " duration "
                                        << test.duration << " direction " << test.direction);
        // A new mover for each case, so each starts from time 0. It has no receiver beside it and
        // needs none, because the test calls Advance itself with the step it wants.
        Engine::GameObject& object = Engine::GameObject::Create("Mover");
        object.SetActive(false);
        auto& mover = object.AddComponent<Tavrel::SimpleTranslator>();
        mover.SetBody(body);
        mover.SetMotion(test.loop, test.duration);
        mover.SetDirection(test.direction);
        object.SetActive(true);
        mover.Advance(test.step);
        EXPECT_TRUE(std::isfinite(mover.Position()));
        EXPECT_NEAR(mover.Position(), test.expected, 1e-5f);
        // The table gives the position for the first step only; after the second the test just
        // requires that it stays between 0 and 1.
        mover.Advance(test.step);
        EXPECT_GE(mover.Position(), 0.0f);
        EXPECT_LE(mover.Position(), 1.0f);
        Engine::Object::DestroyImmediate(&object);
    }
}

TEST_F(TranslatorTest, ThePlatformCarriesItsCharacterButNotAcrossAJump) {
    // The fixture never hands the platform to the translator, so it must have found it by itself.
    ASSERT_EQ(translator->GetPlatform(), platform);
    Engine::GameObject& walker = Engine::GameObject::Create("Walker");
    walker.SetLayer(*Engine::Layers::NameToLayer("PLAYER"));
    // Inside the trigger, which is centred at (10, 1, -1), and on the PLAYER layer that the
    // platform was told to carry.
    walker.GetTransform().SetPosition({10.0f, 1.4f, -1.0f});
    walker.AddComponent<Engine::CharacterController>();
    // Entering the trigger is reported by a physics step, so frames must run before the platform
    // knows its character.
    RunFrames(2);
    ASSERT_EQ(platform->Carried(), walker.GetComponent<Engine::CharacterController>());

    // The deck slides 1 along in half a second and takes the character with it.
    translator->SetMotion(LoopType::Once, 1.0f);
    receiver->Receive(GameCommandType::Open);
    RunFrames(25);
    EXPECT_NEAR(body->GetPosition().z, 0.0f, 1e-3f);
    EXPECT_NEAR(walker.GetTransform().GetPosition().z, 0.0f, 0.05f);

    // No frame runs from here to the last position check, so the deck stands still and only the
    // direct calls can move the walker. Measuring from its present place keeps the loose 0.05
    // tolerance above out of the result.
    const float before = walker.GetTransform().GetPosition().z;
    platform->MoveCharacterController({0.0f, 0.0f, 0.5f});
    EXPECT_NEAR(walker.GetTransform().GetPosition().z, before + 0.5f, 1e-4f);
    platform->MoveCharacterController({0.0f, 0.0f, 1.0f}); // a squared length of 1: a jump
    platform->MoveCharacterController({0.0f, 0.0f, -3.0f});
    EXPECT_NEAR(walker.GetTransform().GetPosition().z, before + 0.5f, 1e-4f);

    // Leaving the trigger, it is forgotten.
    walker.GetTransform().SetPosition({20.0f, 1.4f, -1.0f});
    // Leaving, like entering, is noticed only when physics steps run.
    RunFrames(2);
    EXPECT_EQ(platform->Carried(), nullptr);
}

TEST(CommandRelayData, ValidationNamesTheWiringFaults) {
    Engine::World world;
    Engine::Diagnostics diagnostics;
    // Each call uses a new DataCheck, so the number returned belongs to that component alone,
    // while the messages of all calls gather in `diagnostics` for the search at the end.
    auto check = [&](const Engine::IDataCheck& component) {
        Engine::DataCheck data(diagnostics, "bridge.json", "/components/0");
        component.CheckData(data);
        return data.Reported();
    };
    Engine::GameObject& door = Engine::GameObject::Create("Door");
    // Both objects stay inactive throughout: the checks must find the faults from the data alone,
    // without the components having woken.
    door.SetActive(false);
    auto& receiver = door.AddComponent<Tavrel::GameCommandReceiver>();
    auto& translator = door.AddComponent<Tavrel::SimpleTranslator>();
    translator.Configure(GameCommandType::Open, false, 0.0f, 0.0f);
    translator.SetMotion(LoopType::Once, 0.0f);
    EXPECT_EQ(check(translator), 2); // no body, no duration

    Engine::GameObject& button = Engine::GameObject::Create("Button");
    button.SetActive(false);
    auto& sender = button.AddComponent<Tavrel::SendGameCommand>();
    EXPECT_EQ(check(sender), 1); // no receiver
    sender.Configure(GameCommandType::Close, &receiver, false, 1.0f);
    // The only handler beside that receiver is the translator, which answers Open; the same sender
    // set to Open therefore has no fault.
    EXPECT_EQ(check(sender), 1); // nobody there answers Close
    sender.Configure(GameCommandType::Open, &receiver, false, 1.0f);
    EXPECT_EQ(check(sender), 0);

    auto& lone = button.AddComponent<Tavrel::SimpleTranslator>();
    // Given a body, so that the missing receiver is the one fault left to report.
    lone.SetBody(&door.AddComponent<Engine::Rigidbody>());
    EXPECT_EQ(check(lone), 1); // no receiver beside it
    const std::string all = diagnostics.ToString();
    for (const char* field : {"/rigidbody", "/duration", "/interactiveObject", "/interactionType"}) {
        EXPECT_NE(all.find(field), std::string::npos) << field << " in " << all;
    }
}

} // namespace
