// Gates built from the shipped two-sided gate template, given their values as a chunk gives them,
// passed by crowds built from the shipped crowd templates. Triggers are entered by calling the
// side's handler with a member's collider, as a physics step does, in the order a step would.
#include "TrackFixture.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/UiScreen.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Flow/Chunk.h"
#include "game/Foundation/GameEventType.h"
#include "game/Track/DamagePopup.h"
#include "game/Track/Gate.h"
#include "game/Track/GateSide.h"
#include "game/Track/LabelText.h"

#include <fmt/format.h>
#include <string>

namespace {

using Tavrel::Crowd;
using Tavrel::GateSide;
using Tavrel::TypeMathSymbol;
using Event = Tavrel::GameEventType;

class GateTest : public TestSupport::TrackFixture {
protected:
    GateTest() {
        events->Listen(Event::GATE_ACTION);
        Engine::GameObject& chunk = Engine::GameObject::Create("Chunk");
        chunk.AddComponent<Tavrel::Chunk>();
        gate = Spawn(Shipped("template:track/gate_two"), Engine::Vector3(0, 0, 10), &chunk.GetTransform())
                   .GetComponent<Tavrel::Gate>();
        gate->Init(*Gate({{TypeMathSymbol::ADD, 10}, {TypeMathSymbol::MULTIPLY, 2}}).Get());
    }

    /// A crowd of `count` members from a shipped crowd template, set up and standing still.
    Crowd& MakeCrowd(std::string_view id, int count, float z = 0.0f) {
        Crowd& crowd = *Spawn(Shipped(id), Engine::Vector3(0, 0, z)).GetComponent<Crowd>();
        RunFrames(1);
        crowd.AddHumanFormation(count);
        return crowd;
    }

    static Engine::Collider& MemberCollider(const Crowd& crowd) {
        return *crowd.Humans().front()->GetComponent<Engine::Collider>();
    }

    GateSide& Side(int i) const { return *gate->GatesSide()[static_cast<size_t>(i)]; }
    static std::string LabelOf(const GateSide& side) {
        return side.GetComponentInChildren<Tavrel::LabelText>(true)->Text();
    }
    /// The popup the last acting side made over `crowd`, or nullptr.
    static MyUtilites::DamagePopup* PopupOver(const Crowd& crowd) {
        return crowd.GetComponentInChildren<MyUtilites::DamagePopup>(true);
    }

    Tavrel::Gate* gate = nullptr;
};

TEST_F(GateTest, InitLabelsEachSideFromItsData) {
    ASSERT_EQ(gate->CountGateSide(), 2);
    EXPECT_EQ(LabelOf(Side(0)), "+10");
    EXPECT_EQ(LabelOf(Side(1)), "x2");
    EXPECT_TRUE(Side(0).IsAdd());
    EXPECT_EQ(Side(1).CoeffMultiplay(), 2);
    EXPECT_EQ(Side(1).CountAdd(), 0);
}

TEST_F(GateTest, ASideActsOnceAddsItsAmountShowsItAndShutsItsSibling) {
    struct Case {
        TypeMathSymbol symbol;
        int value;
        int crowdSize;
        int added;
    };
    // x2 on 7 adds 7; +10 adds 10 to any crowd; x1 adds nobody and still reads +0.
    const Case cases[] = {{TypeMathSymbol::MULTIPLY, 2, 7, 7},
                          {TypeMathSymbol::ADD, 10, 7, 10},
                          {TypeMathSymbol::MULTIPLY, 1, 7, 0}};
    float z = 0.0f;
    for (const Case& c : cases) {
        z += 20.0f;
        gate->Init(*Gate({{c.symbol, c.value}, {TypeMathSymbol::ADD, 99}}).Get());
        for (int i = 0; i < 2; ++i) {
            Side(i).block = false;
        }
        Crowd& crowd = MakeCrowd("template:crowd/crowd_player", c.crowdSize, z);
        const int gateActions = events->Count(Event::GATE_ACTION);

        Side(0).OnTriggerEnter(MemberCollider(crowd));
        Side(1).OnTriggerEnter(MemberCollider(crowd)); // the sibling is shut already
        Side(0).OnTriggerEnter(MemberCollider(crowd)); // and the side acts once
        RunFrames(10);                                 // the batch completes

        EXPECT_EQ(crowd.CountHuman(), c.crowdSize + c.added) << c.value;
        EXPECT_TRUE(Side(0).block && Side(1).block);
        EXPECT_EQ(events->Count(Event::GATE_ACTION), gateActions + 1);
        EXPECT_EQ(events->last[std::string(Event::GATE_ACTION)].AsComponent<GateSide>(), &Side(0));
        const MyUtilites::DamagePopup* popup = PopupOver(crowd);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Text(), fmt::format("+{}", c.added));
        Engine::Object::DestroyImmediate(&crowd.GetGameObject());
    }
}

TEST_F(GateTest, TheActingSideHidesItsPanelWhileTheSiblingKeepsItsTrigger) {
    Crowd& crowd = MakeCrowd("template:crowd/crowd_player", 3);
    Side(1).OnTriggerEnter(MemberCollider(crowd));
    EXPECT_FALSE(Side(1).GetTransform().Find("Panel")->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Side(1).GetComponent<Engine::Collider>()->IsEnabled());
    EXPECT_TRUE(Side(0).GetTransform().Find("Panel")->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(Side(0).GetComponent<Engine::Collider>()->IsEnabled());
}

TEST_F(GateTest, CrowdsThatTakeNoGateActionsAndOtherLayersLeaveTheGateOpen) {
    // The enemy crowd's members are on "ENEMY"; a neutral crowd that joined the player has members
    // on "PLAYER" but takes no gate actions.
    Crowd& enemy = MakeCrowd("template:crowd/crowd_enemy_hexagon", 4);
    Crowd& neutral = MakeCrowd("template:crowd/crowd_enemy_hexagon", 4, 10.0f);
    for (const Engine::Ref<Tavrel::Human>& member : neutral.Humans()) {
        member->GetGameObject().SetLayer(*Engine::Layers::NameToLayer("PLAYER"));
    }
    Side(0).OnTriggerEnter(MemberCollider(enemy));
    Side(0).OnTriggerEnter(MemberCollider(neutral));
    EXPECT_FALSE(Side(0).block);
    EXPECT_EQ(events->Count(Event::GATE_ACTION), 0);

    Crowd& player = MakeCrowd("template:crowd/crowd_player", 2, 20.0f);
    Side(0).OnTriggerEnter(MemberCollider(player));
    RunFrames(10);
    EXPECT_EQ(player.CountHuman(), 12);
    EXPECT_EQ(neutral.CountHuman(), 4);
}

TEST_F(GateTest, APassDuringARunningBatchShowsThePopupButAddsNobody) {
    Crowd& crowd = MakeCrowd("template:crowd/crowd_player", 2);
    crowd.AddHumanBatch(30); // five per step: still running when the gate is passed
    Side(0).OnTriggerEnter(MemberCollider(crowd));
    EXPECT_EQ(PopupOver(crowd)->Text(), "+10");
    RunFrames(30);
    EXPECT_EQ(crowd.CountHuman(), 32);
}

TEST_F(GateTest, ThePopupRisesByTheCountBeforeTheAdditionStaysASecondThenFades) {
    Crowd& crowd = MakeCrowd("template:crowd/crowd_player", 200);
    const int order = MyUtilites::DamagePopup::sortingOrder;
    Side(0).OnTriggerEnter(MemberCollider(crowd));
    MyUtilites::DamagePopup* popup = PopupOver(crowd);
    ASSERT_NE(popup, nullptr);
    // The shipped side's height curve gives 3.7 units over a crowd of 200.
    EXPECT_NEAR(popup->GetTransform().GetPosition().y - crowd.GetTransform().GetPosition().y, 3.7f, 1e-4f);
    EXPECT_EQ(MyUtilites::DamagePopup::sortingOrder, order + 1);
    EXPECT_EQ(popup->GetComponentInChildren<Engine::TextMesh>()->sortingOrder,
              MyUtilites::DamagePopup::SORTING_ORDER_OVER_LABELS + order + 1);

    const Engine::Ref<MyUtilites::DamagePopup> ref(popup);
    RunFrames(50); // 1.0 s: still fully visible, and its text has risen (the "play" trigger)
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_EQ(ref->textColor.w, 1.0f);
    EXPECT_GT(ref->GetComponentInChildren<Engine::TextMesh>()->GetTransform().GetLocalPosition().y, 0.8f);
    RunFrames(10); // fading
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_LT(ref->textColor.w, 1.0f);
    RunFrames(15); // faded out after about a third of a second
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(GateTest, LabelsFollowTheirSourceAndHideWhenTheBossFightStarts) {
    Crowd& crowd =
        *Spawn(Shipped("template:track/crowd_player_level"), Engine::VECTOR3_ZERO).GetComponent<Crowd>();
    RunFrames(1);
    const Tavrel::LabelText& count = *crowd.GetComponentInChildren<Tavrel::LabelText>(true);
    EXPECT_EQ(count.Source(), &crowd);
    EXPECT_EQ(count.Text(), "1");
    crowd.AddHumanFormation(5);
    EXPECT_EQ(count.Text(), "6");

    // Every label hides its first child when the boss fight begins: the crowd's count is its
    // label's child, so it leaves the fight's view.
    ASSERT_GT(count.GetTransform().GetChildCount(), 0);
    Engine::GameObject& visual = count.GetTransform().GetChild(0).GetGameObject();
    ASSERT_NE(visual.GetComponent<Engine::TextMesh>(), nullptr);
    ASSERT_TRUE(visual.IsActiveInHierarchy());
    Tavrel::EventManager::EmitEvent(Event::START_BOSS_FIGHT);
    EXPECT_FALSE(visual.IsActiveSelf());
}

TEST_F(GateTest, APassHidesBothNumbersAndThePopupStartsOverTheCount) {
    // Over a small and a large crowd: the popup's lowest edge (at full size, where it starts; it
    // only rises) is above the count label's top, and the other side's number no longer stands
    // beside it.
    float z = 0.0f;
    for (const int size : {1, 200}) {
        SCOPED_TRACE(size);
        z += 20.0f;
        gate->Init(*Gate({{TypeMathSymbol::ADD, 2}, {TypeMathSymbol::ADD, 20}}).Get());
        for (int i = 0; i < 2; ++i) {
            Side(i).block = false;
            for (const char* part : {"Panel", "Label"}) {
                Side(i).GetTransform().Find(part)->GetGameObject().SetActive(true);
            }
        }
        Crowd& crowd = *Spawn(Shipped("template:track/crowd_player_level"), Engine::Vector3(0, 0, z))
                            .GetComponent<Crowd>();
        RunFrames(1);
        crowd.AddHumanFormation(size - crowd.CountHuman());
        Side(0).OnTriggerEnter(MemberCollider(crowd));
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(Side(i).GetTransform().Find("Label")->GetGameObject().IsActiveSelf()) << i;
        }
        EXPECT_TRUE(Side(1).GetTransform().Find("Panel")->GetGameObject().IsActiveSelf());

        const Engine::TextMesh& count =
            *crowd.GetTransform().Find("Count/Text")->GetComponent<Engine::TextMesh>();
        const float countTop = count.GetTransform().GetPosition().y + 0.5f * 1.16f * count.GetFontSize();
        const MyUtilites::DamagePopup* popup = PopupOver(crowd);
        ASSERT_NE(popup, nullptr);
        const Engine::TextMesh& text = *popup->GetComponentInChildren<Engine::TextMesh>();
        const float popupBottom = popup->GetTransform().GetPosition().y - 0.5f * 1.16f * text.GetFontSize();
        EXPECT_GT(popupBottom, countTop);
        Engine::Object::DestroyImmediate(&crowd.GetGameObject());
    }
}

TEST_F(GateTest, APopupGivesWayToTheNextGatesLabelAsTheCrowdRunsAtIt) {
    // The run's camera (7 + 3 over and 10 + 2 behind the crowd, 27 degrees down) on a 540 x 960
    // screen; the next gate 10 units on, as two gate tiles in a row stand.
    Engine::UiScreen::Set({540, 960});
    Engine::GameObject& eye = Engine::GameObject::Create("Eye");
    eye.AddComponent<Engine::Camera>();
    Tavrel::Gate& next =
        *Spawn(Shipped("template:track/gate_two"), Engine::Vector3(0, 0, 20)).GetComponent<Tavrel::Gate>();
    next.Init(*Gate({{TypeMathSymbol::ADD, 20}, {TypeMathSymbol::ADD, 5}}).Get());
    Crowd& crowd = MakeCrowd("template:crowd/crowd_player", 3, 15.0f);
    const auto follow = [&] {
        eye.GetTransform().SetPosition(crowd.GetTransform().GetPosition() + Engine::Vector3(0, 10, -12));
        eye.GetTransform().SetRotation(Engine::Quaternion(Engine::Vector3(27.0f * 0.017453292f, 0, 0)));
    };
    follow();
    Side(0).OnTriggerEnter(MemberCollider(crowd));
    const Engine::Ref<MyUtilites::DamagePopup> popup(PopupOver(crowd));
    ASSERT_NE(popup.Get(), nullptr);
    RunFrames(1);
    EXPECT_FALSE(popup->IsYielding()) << "the next gate is still far up the screen";
    float yieldedAt = -1.0f;
    for (int frame = 0; frame < 40 && popup.Get() != nullptr; ++frame) { // 12 units a second
        crowd.GetTransform().SetPosition(crowd.GetTransform().GetPosition() +
                                         Engine::Vector3(0, 0, 12.0f * STEP));
        follow();
        RunFrames(1);
        if (popup.Get() != nullptr && popup->IsYielding() && yieldedAt < 0.0f) {
            yieldedAt = crowd.GetTransform().GetPosition().z;
        }
    }
    EXPECT_GT(yieldedAt, 15.0f);
    EXPECT_LT(yieldedAt, 19.7f) << "before the crowd reaches the next gate";
    EXPECT_EQ(popup.Get(), nullptr) << "gone within the forty frames, well before its second is up";
    Engine::UiScreen::Reset();
}

} // namespace
