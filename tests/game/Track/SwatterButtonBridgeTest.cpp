// The button bridge: its commands go out a frame after the press, each flap swings once after its
// delay, and the first flap to finish takes the hold trigger away.
#include "TrackFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "game/Track/GameCommandHandler.h"
#include "game/Track/GameCommandReceiver.h"
#include "game/Track/SendGameCommand.h"
#include "game/Track/SwatterButtonBridge.h"

#include <cmath>

namespace {

using Tavrel::GameCommandType;

// Builds a small button bridge in code and follows one press of it down two paths: the command,
// which travels from the sender through the deck's receiver to a handler that counts it, and the
// swing, which turns two flaps along a curve of angle over time. The fixture wires both paths
// while the objects are inactive and then activates them, so each test can press at once. Angles
// and the hold trigger's active state are read after set numbers of frames, so the checks depend
// on the frame step.
class CountingBridgeHandler final : public Tavrel::GameCommandHandler {
public:
    void PerformInteraction() override { ++performed; }
    int performed = 0;
};

/// The flap's local z angle in (−180, 180].
float ZAngle(const Engine::GameObject& flap) {
    // Brings angles above 180 to their negative form, so a flap turned by −90 reads −90 and not
    // 270.
    const float z = flap.GetTransform().GetLocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

class SwatterButtonBridgeTest : public TestSupport::TrackFixture {
protected:
    SwatterButtonBridgeTest() {
        Engine::GameObject& deck = Engine::GameObject::Create("Deck");
        deck.AddComponent<Tavrel::GameCommandReceiver>();
        deck.SetActive(false);
        handler = &deck.AddComponent<CountingBridgeHandler>();
        handler->Configure(GameCommandType::Open, false, 0.0f, 0.0f);
        deck.SetActive(true);

        Engine::GameObject& root = Engine::GameObject::Create("BridgeButton");
        root.SetActive(false);
        bridge = &root.AddComponent<Tavrel::SwatterButtonBridge>();
        for (const char* name : {"FlapLeft", "FlapRight"}) {
            Engine::GameObject& flap = Engine::GameObject::Create(name);
            flap.GetTransform().SetParent(&root.GetTransform(), false);
            flaps.push_back(&flap);
        }
        // The second flap faces the other way, which shows whether the swing overwrites the y
        // angle when it sets z.
        flaps[1]->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        Engine::GameObject& hold = Engine::GameObject::Create("Hold");
        hold.GetTransform().SetParent(&root.GetTransform(), false);
        holdTrigger = &hold.AddComponent<Engine::BoxCollider>(Engine::Vector3(7.0f, 1.0f, 10.0f));
        holdTrigger->SetIsTrigger(true);
        sender = &root.AddComponent<Tavrel::SendGameCommand>();
        sender->Configure(GameCommandType::Open, deck.GetComponent<Tavrel::GameCommandReceiver>(), true,
                          1.0f);

        // Each anchor pairs a flap with its delay in seconds. With a one-second curve the first
        // flap swings from 0 to 1 s and the second from 0.5 to 1.5 s.
        bridge->SetAnchors({{Engine::Ref<Engine::GameObject>(flaps[0]), 0.0f},
                            {Engine::Ref<Engine::GameObject>(flaps[1]), 0.5f}});
        bridge->SetCurveRotate(Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 90.0f));
        bridge->SetHoldTrigger(holdTrigger);
        bridge->SetSenders({sender});
        root.SetActive(true);
    }

    Tavrel::SwatterButtonBridge* bridge = nullptr;
    CountingBridgeHandler* handler = nullptr;
    Tavrel::SendGameCommand* sender = nullptr;
    Engine::BoxCollider* holdTrigger = nullptr;
    std::vector<Engine::GameObject*> flaps;
};

TEST_F(SwatterButtonBridgeTest, TheFlapsSwingOnceAfterTheirDelaysAndTheFirstToFinishFreesTheHold) {
    // Time passes before the press so that a swing timed from the start of the scene would show:
    // ten frames of 0.02 s are worth 18 degrees, far outside the tolerance of 2 below.
    RunFrames(10);
    bridge->EmitAction();
    EXPECT_EQ(handler->performed, 0) << "the commands go a frame later";
    RunFrames(1);
    EXPECT_EQ(handler->performed, 1);
    // The value is the curve's end on the time axis, 1 second, and not its largest angle of 90.
    EXPECT_FLOAT_EQ(bridge->MaxValue(), 1.0f);

    RunFrames(20); // 0.42 s of swing for the first flap
    // 21 frames have run since the press, so the curve gives 0.42 × 90 = 37.8 degrees, which the
    // bridge applies with a negative sign.
    EXPECT_NEAR(ZAngle(*flaps[0]), -37.8f, 2.0f);
    EXPECT_NEAR(ZAngle(*flaps[1]), 0.0f, 0.01f) << "it waits for its delay";
    EXPECT_TRUE(holdTrigger->GetGameObject().IsActiveSelf());

    // Now 53 frames, or 1.06 s, after the press: the first flap is past its second, and the
    // delayed one has swung for 0.56 s, about 50 degrees.
    RunFrames(32); // the first flap has finished, the second is half way
    EXPECT_NEAR(ZAngle(*flaps[0]), -90.0f, 0.01f);
    EXPECT_FALSE(holdTrigger->GetGameObject().IsActiveSelf());
    EXPECT_NEAR(ZAngle(*flaps[1]), -50.0f, 8.0f);

    RunFrames(40);
    EXPECT_NEAR(ZAngle(*flaps[1]), -90.0f, 0.01f);
    // The second flap kept the y angle it stands with.
    EXPECT_NEAR(flaps[1]->GetTransform().GetLocalEulerAngles().y, 180.0f, 0.01f);
    // Another second passes to show that a finished flap stays where it is and that no further
    // command goes out.
    RunFrames(50);
    EXPECT_NEAR(ZAngle(*flaps[0]), -90.0f, 0.01f);
    EXPECT_EQ(handler->performed, 1);
}

TEST_F(SwatterButtonBridgeTest, ACurveTheFlapsCannotSwingByHoldsThemStillWithOneWarning) {
    Engine::LogCapture log;
    for (const Engine::Curve& curve : {Engine::Curve(), Engine::Curve::Constant(0.0f, 0.0f, 30.0f)}) {
        SCOPED_TRACE(curve.KeyCount());
        // The flap and the hold are put back for each curve, otherwise the second pass would
        // succeed on what the first one left behind.
        flaps[0]->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        holdTrigger->GetGameObject().SetActive(true);
        bridge->SetCurveRotate(curve);
        bridge->EmitAction();
        // Pressing twice, for two unusable curves, makes four presses in all, against which the
        // single warning and the single command below are counted.
        bridge->EmitAction();
        RunFrames(60);
        EXPECT_NEAR(ZAngle(*flaps[0]), 0.0f, 0.01f);
        EXPECT_FALSE(holdTrigger->GetGameObject().IsActiveSelf()) << "the flaps still finish";
    }
    EXPECT_EQ(log.Count("_curveRotate"), 1) << log.Text();
    EXPECT_EQ(handler->performed, 1) << "a one-shot sender";
}

TEST_F(SwatterButtonBridgeTest, ValidationNamesMissingFlapsAndCurves) {
    Engine::Diagnostics diagnostics;
    Engine::DataCheck check(diagnostics, "bridge_button.json", "/components/0");
    bridge->CheckData(check);
    EXPECT_EQ(check.Reported(), 0) << diagnostics.ToString();

    bridge->SetAnchors({});
    bridge->SetCurveRotate(Engine::Curve());
    bridge->CheckData(check);
    // The same check object is used throughout, so its count runs on from the 0 above: one report
    // for the anchors and one for the curve.
    EXPECT_EQ(check.Reported(), 2) << diagnostics.ToString();
    const std::string all = diagnostics.ToString();
    EXPECT_NE(all.find("/_anchors"), std::string::npos) << all;
    EXPECT_NE(all.find("/_curveRotate"), std::string::npos) << all;
}

} // namespace
