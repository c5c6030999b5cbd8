// The stair finale on the shipped stair tile: the labels and the pay per step, the arrival (trim,
// centring, speed-up, camera events), the climb to the lit step with its confetti, a crowd of one,
// the guarded confetti index, the camera point, the Finish and the stair's data checks.
#include "TrackFixture.h"

#include "engine/assets/Diagnostics.h"
#include "engine/assets/IDataCheck.h"
#include "engine/core/LogCapture.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/TextMesh.h"
#include "game/Crowd/Controller.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/Human.h"
#include "game/Finale/EndPyramid.h"
#include "game/Finale/Finish.h"
#include "game/Finale/ParticleSystemGoal_FX.h"
#include "game/Finale/PointLookCameraStairs.h"
#include "game/Finale/StairStep.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Store/UpgradeIncome.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using Tavrel::Crowd;
using Tavrel::EndPyramid;
using Tavrel::GameManager;
using Tavrel::Human;
using Tavrel::StairStep;
using Event = Tavrel::GameEventType;
using Saves = Modules::Saves::Saves;

// Both functions are static and need no scene, so their arithmetic is pinned here without the
// fixture. The scene tests below then use them as expected values, LabelText for the labels and
// StepPay for the reward after a full climb.
TEST(StairArithmeticTest, LabelsReadTheMultiplierAndAStepPaysTheOneBelowInTenths) {
    // A label is 1.0 plus 0.2 for each step: step 4 reads 1.8, and step 29 reads 1.0 + 5.8 = 6.8.
    // The cases at 5 and 10 check that whole numbers keep their ".0".
    const std::pair<int, std::string> labels[] = {{0, "x1.0"},  {1, "x1.2"},  {4, "x1.8"}, {5, "x2.0"},
                                                  {10, "x3.0"}, {11, "x3.2"}, {29, "x6.8"}};
    for (const auto& [number, text] : labels) {
        EXPECT_EQ(EndPyramid::LabelText(number), text) << "step " << number;
    }
    struct Pay {
        int step;
        float earned;
        int32_t coins;
    };
    // Step 17 at 25: 4.2 × 25 is 105 exactly (single precision gives 104.99999 and 104).
    const Pay pays[] = {{17, 25.0f, 105}, {0, 20.0f, 16}, {5, 20.0f, 36},   {1, 20.0f, 20},
                        {0, 25.0f, 20},   {2, 25.0f, 30}, {27, 20.0f, 124}, {3, 7.5f, 10}};
    for (const Pay& pay : pays) {
        // The factor is 0.8 + 0.2 × step, one label lower than the step's own: step 5 pays 1.8 ×
        // 20 = 36. Fractions are cut off and not rounded, so step 3 at 7.5 gives 10.5 and pays 10.
        EXPECT_EQ(EndPyramid::StepPay(pay.step, pay.earned), pay.coins)
            << "step " << pay.step << " at " << pay.earned;
    }
}

// Each test starts with a road leading to a freshly spawned stair, and the listed events are
// recorded as they are emitted. A test either runs a real crowd into the stair with Runner and
// RunToArrival, or skips the running and emits a step's collision itself with EmitStep. The
// results are then read from the stair, from GameManager and from the recorded events.
class StairTest : public TestSupport::TrackFixture {
protected:
    StairTest() {
        // These values are static and keep what an earlier test left in them, so each test begins
        // from known ones. The finish flag and the steering block start false because the arrival
        // is expected to turn both on.
        GameManager::SetAllPlayerDestroyToWin(false);
        GameManager::SetCashCouins(0);
        GameManager::SetWinType(Tavrel::TypeWin::BOSS); // the stair must set it
        Tavrel::Controller::SetBlockingMoveSite(false);
        // A round base speed, so the speed-up after the arrival can be read directly as 11.
        Saves::MoveSpeedZ().SetValue(10.0f);
        tuning.earnedStair = 20.0f;
        for (std::string_view name :
             {Event::INIT_CAMERA_TARGET_SMOOTH_DAMP, Event::ON_FINISH_STAIR, Event::CAMERA_NEW_STATE,
              Event::STAIRS_STEP_COLLISION, Event::ALL_HUMAN_IN_CROWD_PALYER_DESTROY, Event::WIN}) {
            // The recorder counts only names it was told to listen for, so this comes before
            // anything is spawned that may emit them.
            events->Listen(name);
        }
        Spawn(Shipped("template:track/road"), Vector3(0, 0, -10));
        tile = &Spawn(Shipped("template:track/stair"), Vector3(0.0f));
        // The stair gets one frame to start before the tests look at its labels and step numbers.
        RunFrames(1);
        stair = tile->GetComponentInChildren<EndPyramid>();
    }

    /// The level's player crowd of `members` at (x, 0, z), steering by no one, running once tapped.
    Crowd& Runner(int members, float z = -1.0f, float x = 0.0f) {
        Crowd& crowd =
            *Spawn(Shipped("template:track/crowd_player_level"), Vector3(x, 0, z)).GetComponent<Crowd>();
        // The template may bring members of its own, so they get a frame to appear and only the
        // difference is added. A request for fewer than it brings does not remove any.
        RunFrames(1);
        if (members > crowd.CountHuman()) {
            crowd.AddHumanFormation(members - crowd.CountHuman());
        }
        Tavrel::EventManager::EmitEvent(Event::TAP_TO_PLAY);
        return crowd;
    }

    /// Frames until the crowd arrives (at most `limit`); the member list as it stood the frame before.
    Crowd::HumanList RunToArrival(const Crowd& crowd, int limit = 100) {
        Crowd::HumanList before = crowd.Humans();
        for (int i = 0; i < limit && stair->ArrivedCrowd() == nullptr; ++i) {
            // The list is copied before each frame, so when the loop ends it still holds the
            // members that the arrival frame trimmed away. Reading the crowd afterwards would show
            // the survivors only.
            before = crowd.Humans();
            RunFrames(1);
        }
        // Running out of frames also ends the loop, so the arrival is checked here once for all
        // callers.
        EXPECT_EQ(stair->ArrivedCrowd(), &crowd);
        return before;
    }

    /// The stair's bursts: confetti (plain particle systems) or the coin bursts that fly their coins
    /// to the counter.
    std::vector<Engine::ParticleSystem*> Bursts(bool coins) const {
        std::vector<Engine::ParticleSystem*> found;
        for (Engine::ParticleSystem* burst :
             stair->GetGameObject().GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            // Both kinds of burst hang under the stair as particle systems. The goal component is
            // what tells them apart, and the flag chooses which side to keep.
            if ((burst->GetComponent<Tavrel::ParticleSystemGoal_FX>() != nullptr) == coins) {
                found.push_back(burst);
            }
        }
        return found;
    }
    size_t Confetti() const { return Bursts(false).size(); }

    static bool Lit(const StairStep& step) {
        // Compares the shared material itself with the step's completed one, so a step counts as
        // lit only if it was given that very material and not a copy.
        return step.GetGameObject().GetComponentInChildren<Engine::MeshRenderer>(true)->GetSharedMaterial() ==
               step.CompleteMaterial();
    }

    // Announces a step as if a member had landed on it. The number indexes the stair's list
    // unchecked, so it must lie between 0 and 29; a step from outside needs its own event.
    void EmitStep(int number) {
        Tavrel::EventManager::EmitEvent(Event::STAIRS_STEP_COLLISION,
                                        Tavrel::EventArg(stair->Stairs()[static_cast<size_t>(number)].Get()));
    }

    Engine::GameObject* tile = nullptr;
    EndPyramid* stair = nullptr;
};

TEST_F(StairTest, TheStairNumbersItsStepsLaysALabelOnEachAndIsAStairWin) {
    ASSERT_EQ(stair->Stairs().size(), 30u);
    ASSERT_EQ(stair->Labels().size(), 30u);
    for (size_t i = 0; i < stair->Stairs().size(); ++i) {
        const StairStep& step = *stair->Stairs()[i];
        EXPECT_EQ(step.Number(), static_cast<int>(i));
        const Engine::TextMesh& label = *stair->Labels()[i];
        EXPECT_EQ(label.GetText(), EndPyramid::LabelText(static_cast<int>(i)));
        const Vector3 at = step.GetTransform().GetPosition() + EndPyramid::OFFSET_TEXT;
        EXPECT_LT(Engine::VectorMath::Distance(label.GetTransform().GetPosition(), at), 1e-4f);
        // Face up: the label's forward (its text's normal side) points down the world's y axis.
        EXPECT_NEAR(label.GetTransform().GetForward().y, -1.0f, 1e-4f);
        if (i > 0) {
            // The steps must rise strictly in list order, since the reward, the lit step and the
            // camera all treat a higher number as a higher place.
            EXPECT_GT(step.GetTransform().GetPosition().y,
                      stair->Stairs()[i - 1]->GetTransform().GetPosition().y);
        }
    }
    EXPECT_EQ(GameManager::WinType(), Tavrel::TypeWin::STAIRS);
    // Minus one stands for no step reached yet, so step 0 can still count as the first advance.
    EXPECT_EQ(stair->IndexLastStep(), -1);
}

TEST_F(StairTest, ARewardIsReplacedOnlyByAHigherStepAndGoesThroughTheIncomeUpgrade) {
    EmitStep(3);
    EXPECT_EQ(GameManager::CashCouins(), 28); // 1.4 × 20
    // Step 2 alone would pay 1.2 × 20 = 24. Members land in no fixed order, so a late lower step
    // must leave both the reward and the index alone.
    EmitStep(2);
    EXPECT_EQ(GameManager::CashCouins(), 28);
    EXPECT_EQ(stair->IndexLastStep(), 3);

    tuning.earnedStair = 25.0f;
    Saves::LevelUpgradeIncome().SetValue(2); // ten per cent more
    EmitStep(17);
    EXPECT_EQ(GameManager::CashCouins(), Tavrel::UpgradeIncome::ApplayUpgradeIncome(105));
    // 105 with ten per cent added is 115.5, again cut to whole coins. The literal also guards
    // against a change in the upgrade function that the line above would follow unnoticed.
    EXPECT_EQ(GameManager::CashCouins(), 115);
}

TEST_F(StairTest, ACrowdOf250IsTrimmedFromTheFrontAndClimbsToALitStepWithConfetti) {
    Crowd& crowd = Runner(250, 1.0f);
    // The steering has already sent this event at the tap, so the arrival is checked as one more
    // than this count.
    const int targets = events->Count(Event::INIT_CAMERA_TARGET_SMOOTH_DAMP); // the steering's, at the tap
    const Crowd::HumanList before = RunToArrival(crowd);
    ASSERT_GE(before.size(), 250u) << "members fell before the stair";
    EXPECT_EQ(crowd.CountHuman(), EndPyramid::MAX_PLAYER_HUMANS);
    EXPECT_EQ(stair->ArrivedMembers(), EndPyramid::MAX_PLAYER_HUMANS);
    const size_t gone = before.size() - 200;
    // With 250 members the first 50 go, and the remaining 200 are the tail of the old list in its
    // old order.
    EXPECT_TRUE(std::equal(crowd.Humans().begin(), crowd.Humans().end(), before.begin() + gone));
    // The trimmed members are checked a frame later, when their destruction has been carried out
    // and the old references read as empty.
    RunFrames(1);
    for (size_t i = 0; i < gone; ++i) {
        EXPECT_FALSE(before[i]) << "member " << i << " of the list's front is still there";
    }
    EXPECT_TRUE(GameManager::AllPlayerDestroyToWin());
    EXPECT_TRUE(Tavrel::Controller::BlockingMoveSite());
    // With the trigger switched off, the members still streaming in cannot arrive a second time,
    // and the finish event stays at one.
    EXPECT_FALSE(stair->GetComponent<Engine::Collider>()->IsEnabled());
    EXPECT_EQ(events->Count(Event::ON_FINISH_STAIR), 1);
    ASSERT_EQ(events->Count(Event::INIT_CAMERA_TARGET_SMOOTH_DAMP), targets + 1);
    ASSERT_NE(stair->CameraPoint(), nullptr);
    EXPECT_EQ(events->last[std::string(Event::INIT_CAMERA_TARGET_SMOOTH_DAMP)].AsTransform(),
              &stair->CameraPoint()->GetTransform());
    // The camera gets its new target at once but its new state only after a delay, so this must
    // still be zero here.
    EXPECT_EQ(events->Count(Event::CAMERA_NEW_STATE), 0);
    RunFrames(60); // past the camera's delay and the one-second speed-up
    ASSERT_EQ(events->Count(Event::CAMERA_NEW_STATE), 1);
    EXPECT_EQ(*events->last[std::string(Event::CAMERA_NEW_STATE)].AsString(), "PreStair");
    EXPECT_NEAR(crowd.GetGameObject().GetComponent<Tavrel::Controller>()->SpeedZ(), 11.0f, 1e-3f);

    Engine::LogCapture log;
    // Up to ten seconds for the climb; the loop ends as soon as the last member has left the
    // crowd.
    for (int i = 0; i < 600 && events->Count(Event::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) == 0; ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(events->Count(Event::ALL_HUMAN_IN_CROWD_PALYER_DESTROY), 1);
    // Every member left on a step: a member or two at the rim of a crowd this wide (spawned at once,
    // wider than the road) may still fall off the road's edge while the pyramid gathers them.
    EXPECT_GE(events->Count(Event::STAIRS_STEP_COLLISION), 196);
    EXPECT_LE(events->Count(Event::STAIRS_STEP_COLLISION), 200);
    EXPECT_EQ(stair->IndexLastStep(), 27); // 28 rows for 200
    // Step 27 at 20 pays 6.2 × 20 = 124.
    EXPECT_EQ(GameManager::CashCouins(), EndPyramid::StepPay(27, 20.0f));
    EXPECT_FALSE(log.Contains("Error Confetty"));
    for (size_t i = 0; i < stair->Stairs().size(); ++i) {
        // The lit step is one below the last one touched: 27 was reached, so 26 lights and no
        // other.
        EXPECT_EQ(Lit(*stair->Stairs()[i]), i == 26) << "step " << i;
    }
    // Confetti at both edges of step 26, the last one fully climbed.
    const std::vector<Engine::ParticleSystem*> bursts = Bursts(false);
    ASSERT_EQ(bursts.size(), 2u);
    const Vector3 step = stair->Stairs()[26]->GetTransform().GetPosition();
    // ...and coins bursting from the lit step.
    const std::vector<Engine::ParticleSystem*> coins = Bursts(true);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_NEAR(coins[0]->GetTransform().GetPosition().z, step.z + EndPyramid::OFFSET_TEXT.z, 1e-3f);
    for (const Engine::ParticleSystem* burst : bursts) {
        const Vector3 at = burst->GetTransform().GetPosition();
        EXPECT_NEAR(std::abs(at.x), 3.5f, 1e-3f);
        EXPECT_NEAR(at.y, step.y + 0.5f, 1e-3f);
        EXPECT_NEAR(at.z, step.z, 1e-3f);
    }
    // Both bursts passed the distance check by absolute value, so the sign of the product shows
    // that they stand on opposite edges.
    EXPECT_LT(bursts[0]->GetTransform().GetPosition().x * bursts[1]->GetTransform().GetPosition().x, 0.0f);
}

// The step to light is one below the last one taken. For a single member that would be -1, so the
// stair logs the index and shows nothing, while the reward for step 0 is still paid.
TEST_F(StairTest, ACrowdOfOneTakesStepZeroForFourFifthsAndNothingLights) {
    Engine::LogCapture log;
    Crowd& crowd = Runner(1);
    RunToArrival(crowd);
    for (int i = 0; i < 400 && events->Count(Event::ALL_HUMAN_IN_CROWD_PALYER_DESTROY) == 0; ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(events->Count(Event::ALL_HUMAN_IN_CROWD_PALYER_DESTROY), 1);
    EXPECT_EQ(stair->IndexLastStep(), 0);
    EXPECT_EQ(GameManager::CashCouins(), 16); // 0.8 × 20
    EXPECT_TRUE(log.Contains("Error Confetty 0"));
    EXPECT_EQ(Confetti(), 0u);
    for (const auto& step : stair->Stairs()) {
        EXPECT_FALSE(Lit(*step)) << "step " << step->Number();
    }
}

TEST_F(StairTest, TheConfettiIndexIsCheckedAtBothEnds) {
    Crowd& crowd = Runner(3);
    RunToArrival(crowd);
    // The crowd ends before any step (below the first step), then after a step numbered beyond
    // this stair's steps (above the last): neither shows anything.
    Engine::GameObject& foreign = Engine::GameObject::Create("ForeignStep");
    StairStep& step = foreign.AddComponent<StairStep>();
    step.Init(40);
    // The order matters: a higher step replaces the last index for good, so the case with no step
    // at all has to run before the one that sets it to 40.
    for (const bool far : {false, true}) {
        // A new capture for each round, so the message of the first cannot satisfy the check of
        // the second.
        Engine::LogCapture log;
        if (far) {
            Tavrel::EventManager::EmitEvent(Event::STAIRS_STEP_COLLISION, Tavrel::EventArg(&step));
        }
        Tavrel::EventManager::EmitEvent(Event::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
        EXPECT_TRUE(log.Contains(far ? "Error Confetty 40" : "Error Confetty -1"));
        EXPECT_EQ(Confetti(), 0u);
        for (const auto& own : stair->Stairs()) {
            EXPECT_FALSE(Lit(*own));
        }
    }
}

TEST_F(StairTest, AnOffCentreCrowdSlidesToTheMiddleByATenthPerPhysicsStep) {
    Crowd& crowd = Runner(1, 2.5f, 0.95f);
    RunToArrival(crowd);
    // The run starts from the position at the arrival, so each later entry can be compared with
    // the one before it.
    std::vector<float> xs{crowd.GetTransform().GetPosition().x};
    // At most ten steps bring 0.95 down to zero: nine leave 0.05 and the tenth would overshoot.
    // The remaining steps check that the crowd then stays put.
    for (int i = 0; i < 14; ++i) {
        RunFrames(1); // one physics step a frame
        xs.push_back(crowd.GetTransform().GetPosition().x);
    }
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], std::max(0.0f, xs[i - 1] - 0.1f), 1e-4f) << "step " << i;
    }
    // Exactly zero, not merely close: the last, shorter step is clamped to the middle and does not
    // swing around it.
    EXPECT_EQ(xs.back(), 0.0f);
}

TEST_F(StairTest, TheCameraPointTakesTheStepsHeightForAnEmptyCrowdAndStandsStillWithoutOne) {
    Crowd& crowd = Runner(1);
    Engine::GameObject& object = Spawn(Shipped("template:track/stair_camera_point"), Vector3(0.0f));
    Tavrel::PointLookCameraStairs& point = *object.GetComponent<Tavrel::PointLookCameraStairs>();
    point.Init(&crowd);
    RunFrames(1);
    // Its last member took step 0: the crowd is empty when the step is announced.
    const Engine::Ref<Crowd> crowdRef(&crowd);
    // The member is taken out by hand before the step is announced, so the camera point finds no
    // one to measure and falls back to the step's own height.
    Human& last = *crowd.Humans().front();
    crowd.UnparentFromCrow(last);
    EmitStep(0);
    EXPECT_FLOAT_EQ(point.MaxAltitude(), stair->Stairs()[0]->GetTransform().GetPosition().y);
    const Vector3 at = object.GetTransform().GetPosition();
    RunFrames(10); // the anchor runs on, empty
    EXPECT_EQ(object.GetTransform().GetPosition(), at);
    if (crowdRef) { // the emptied crowd's end may have removed it already
        // Destroyed at once and not at the frame's end, so the frames that follow run with a
        // camera point whose crowd is already gone.
        Engine::Object::DestroyImmediate(&crowdRef->GetGameObject());
    }
    RunFrames(10);
    EXPECT_EQ(object.GetTransform().GetPosition(), at);
}

TEST_F(StairTest, TheCameraPointClimbsWithTheCrowdThenGlidesToAHalt) {
    Crowd& crowd =
        *Spawn(Shipped("template:crowd/crowd_player"), Vector3(0.0f, 0.0f, 40.0f)).GetComponent<Crowd>();
    RunFrames(1);
    crowd.AddHumanFormation(2);
    Engine::GameObject& object = Spawn(Shipped("template:track/stair_camera_point"), Vector3(0, 0, 40));
    Tavrel::PointLookCameraStairs& point = *object.GetComponent<Tavrel::PointLookCameraStairs>();
    point.Init(&crowd);
    RunFrames(1);
    // A member high up sets the height near which the glide starts (its template's offset: 2).
    Human& top = *crowd.Humans().back();
    // Kinematic, so that gravity does not pull the member down from the height of 5 that the
    // camera point is meant to read.
    top.Rb()->SetIsKinematic(true);
    top.GetTransform().SetPosition(Vector3(0.0f, 5.0f, 40.0f));
    EmitStep(0);
    EXPECT_FLOAT_EQ(point.MaxAltitude(), 5.0f);
    for (int i = 1; i <= 6; ++i) {
        // Only the crowd's anchor is moved, one unit forward a frame, and the camera point has to
        // follow from that alone.
        crowd.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 40.0f + static_cast<float>(i)));
        RunFrames(1);
    }
    // The point climbs 0.6 for each unit forward, so six units give 3.6. That is above 5 − 2 = 3,
    // which the next step announcement needs to start the glide.
    EXPECT_NEAR(object.GetTransform().GetPosition().y, 6.0f * 0.6f, 1e-4f);
    EXPECT_NEAR(object.GetTransform().GetPosition().z, 46.0f, 1e-4f);
    EmitStep(1); // higher, and the point is above 5 − 2
    ASSERT_TRUE(point.IsFriction());
    const Vector3 glideFrom = object.GetTransform().GetPosition();
    // The anchor is not moved any more, so whatever distance the point covers now is its own
    // glide.
    RunFrames(100); // two seconds: the glide has faded out
    const Vector3 stopped = object.GetTransform().GetPosition();
    EXPECT_GT(stopped.z, glideFrom.z + 1.0f); // carried on along its last movement (1 a frame)
    EXPECT_GT(stopped.y, glideFrom.y);
    RunFrames(10);
    // Exact equality: the glide has to come to a full stop, not creep on by ever smaller amounts.
    EXPECT_EQ(object.GetTransform().GetPosition(), stopped);
}

TEST_F(StairTest, TheFinishWinsOnceForThePlayersCrowd) {
    Tavrel::Finish& finish = *tile->GetComponentInChildren<Tavrel::Finish>();
    const float z = finish.GetTransform().GetPosition().z;
    // The enemy crowd goes first, at the same spot where the player's crowd wins later, so the
    // missing win is due to whose crowd it is and not to the place.
    Crowd& enemy =
        *Spawn(Shipped("template:crowd/crowd_enemy_hexagon"), Vector3(0, 27, z)).GetComponent<Crowd>();
    RunFrames(1);
    enemy.AddHumanFormation(3);
    RunFrames(3);
    EXPECT_EQ(events->Count(Event::WIN), 0);
    Crowd& crowd = *Spawn(Shipped("template:crowd/crowd_player"), Vector3(0, 27, z)).GetComponent<Crowd>();
    RunFrames(1);
    crowd.AddHumanFormation(5);
    RunFrames(5);
    // Five members reach the finish but the win is announced once; the finish marks itself done
    // and switches its collider off.
    EXPECT_EQ(events->Count(Event::WIN), 1);
    EXPECT_TRUE(finish.DidFinish());
    EXPECT_FALSE(finish.GetComponent<Engine::Collider>()->IsEnabled());
}

TEST_F(StairTest, TheStairsDataChecksNameTheMissingParts) {
    // Covers the ways a part can be absent: left out entirely, set to null, or, for the text
    // prefab, pointing at a road template that is of no use as a label.
    Engine::GameObject& bare = Template("template:test/bare_stair", R"({"name": "Bare", "components": [
        {"type": "EndPyramid", "_prefCameraStairs": null, "_prefTextCoeff": "template:track/road"}],
        "children": [{"name": "Step", "components": [{"type": "StairStep", "_material": null}]}]})");
    Engine::Diagnostics problems;
    Engine::DataCheck pyramid(problems, "bare_stair.json", "/components/0");
    // The checks run on the template itself without spawning it, as they read only its data.
    bare.GetComponent<EndPyramid>()->CheckData(pyramid);
    Engine::DataCheck step(problems, "bare_stair.json", "/children/0/components/0");
    bare.GetComponentInChildren<StairStep>(true)->CheckData(step);
    const std::string text = problems.ToString();
    for (const char* field :
         {"/components/0/_coll", "/components/0/_prefCameraStairs", "/components/0/_prefTextCoeff",
          "/components/0/_prefParticleConfetty", "/children/0/components/0/_material"}) {
        EXPECT_NE(text.find(field), std::string::npos) << field << " in " << text;
    }
    EXPECT_NE(text.find("bare_stair.json"), std::string::npos);

    // The shipped stair gets its own diagnostics and must report nothing, which shows that the
    // checks do not also fire on complete data.
    Engine::Diagnostics shipped;
    Engine::DataCheck good(shipped, "stair.json", "/children/6/components/1");
    Shipped("template:track/stair").GetComponentInChildren<EndPyramid>(true)->CheckData(good);
    EXPECT_EQ(good.Reported(), 0) << shipped.ToString();
}

} // namespace
