/*
 * Drives the camera rig through game events and checks where it moves and which animator triggers
 * it sets. The fixture builds an event manager, a rig with an animator and one child, and a
 * separate target transform, then runs a frame before each test. Events are emitted with a
 * payload, such as the target's transform or a state name. Some reactions are checked straight
 * after the event, while following needs frames to run.
 */
#include "game/Camera/CameraManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace Tavrel {
namespace {

class CameraManagerTest : public TestSupport::WorldFixture {
protected:
    CameraManagerTest() {
        // Input is static state shared between tests, so keys left held by an earlier one are
        // cleared first.
        Engine::Input::Reset();
        Engine::GameObject::Create("EventManager").AddComponent<EventManager>();
        Engine::GameObject& rig = Engine::GameObject::Create("Rig");
        animator = &rig.AddComponent<Engine::Animator>();
        camera = &rig.AddComponent<CameraManager>();
        Engine::GameObject& child = Engine::GameObject::Create("Camera");
        // The spiral test reaches this object as the rig's child 0, so it must stay the first
        // child.
        child.GetTransform().SetParent(&rig.GetTransform());
        target = &Engine::GameObject::Create("Crowd").GetTransform();
        RunFrames(1);
    }

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<CameraManager> camera;
    Engine::Ref<Engine::Transform> target;
};

TEST_F(CameraManagerTest, DampedFollowKeepsTheOffsetAndClampsSideways) {
    // The rig follows 10 units behind; a crowd 3 units to the left pulls it only to the bound.
    Engine::Ref<Engine::Transform> rig(&camera->GetTransform());
    target->SetPosition({-3.0f, 0.0f, 20.0f});
    camera->forceSpring = 0.05f;
    EventManager::EmitEvent(GameEventType::INIT_CAMERA_TARGET_SMOOTH_DAMP, target.Get());
    EXPECT_EQ(camera->CurrentFollowStep(), CameraManager::FollowStep::Damped);
    // Damping only approaches its goal, so the rig gets 120 frames to settle and is compared with
    // a tolerance.
    RunFrames(120);
    EXPECT_NEAR(rig->GetPosition().x, -CameraManager::MAX_BOUNDS, 1e-3f);
    EXPECT_NEAR(rig->GetPosition().z, 20.0f, 1e-2f) << "no offset configured: the rig goes to the target's z";
}

TEST_F(CameraManagerTest, ATargetEventWithoutAPositionNodeLeavesTheRigStanding) {
    EventManager::EmitEvent(GameEventType::INIT_CAMERA_TARGET_SMOOTH_DAMP, target.Get());
    // The first event supplies a valid target, then this one carries an int instead of a
    // transform. The rig must drop the target it had, not go on following it.
    EventManager::EmitEvent(GameEventType::INIT_CAMERA_TARGET_LERP, 42);
    EXPECT_EQ(camera->Target(), nullptr);
    // Moves the former target away, so a rig still following it would visibly leave its place
    // during the 30 frames.
    target->SetPosition({0.0f, 0.0f, 50.0f});
    const Engine::Vector3 before = camera->GetTransform().GetPosition();
    RunFrames(30);
    EXPECT_EQ(camera->GetTransform().GetPosition(), before);
}

TEST_F(CameraManagerTest, LerpMovesTowardsTheTargetItselfBySpeedTimesFrameTime) {
    target->SetPosition({6.0f, 0.0f, 0.0f});
    EventManager::EmitEvent(GameEventType::INIT_CAMERA_TARGET_LERP, target.Get());
    // The second argument is the frame's length in seconds: 5 * 0.1 = 0.5 of the way from 0 to 6
    // gives 3.
    RunFrames(1, 0.1); // default lerp speed 5: half way in one tenth of a second
    EXPECT_NEAR(camera->GetTransform().GetPosition().x, 3.0f, 1e-4f);
}

TEST_F(CameraManagerTest, SpiralLowersTheFirstChildOnceAndTurnsTheRig) {
    Engine::Transform& child = camera->GetTransform().GetChild(0);
    EventManager::EmitEvent(GameEventType::INIT_CAMERA_TARGET_SPIRAL, target.Get());
    // Checked before any frame runs, so the child is lowered by the event itself and not by the
    // per-frame turning.
    EXPECT_FLOAT_EQ(child.GetPosition().y, -4.0f);
    RunFrames(5, 0.1);
    // Five frames of 0.1 s at -20 degrees per second make -10, which reads back as 350.
    EXPECT_NEAR(camera->GetTransform().GetEulerAngles().y, 350.0f, 1e-2f) << "-20 degrees per second";
}

TEST_F(CameraManagerTest, EndStairIsArmedByTheFirstNewStateAndSubscribedOnce) {
    EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
    EXPECT_FALSE(animator->IsTriggerSet(CameraManager::END_STAIR)) << "not armed yet";

    EventManager::EmitEvent(GameEventType::CAMERA_NEW_STATE, "PreStair");
    EXPECT_TRUE(animator->IsTriggerSet("PreStair"));
    // A listener subscribed now sees EndStair unset only if the rig's reaction moved behind it
    // when the state came again (removed and re-added, not added a second time).
    bool setBeforeProbe = false;
    // An empty component that serves as the owner of the listener below.
    struct Probe : Engine::Component {};
    Engine::Ref<Probe> probe(&Engine::GameObject::Create("Probe").AddComponent<Probe>());
    // The address of this static identifies the listener; its value is not used.
    static const int tag = 0;
    EventManager::StartListening(
        GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
        EventListener::Tagged(Engine::Ref<Engine::Object>(probe.Get()), &tag, [&](const EventArg&) {
            setBeforeProbe = animator->IsTriggerSet(CameraManager::END_STAIR);
        }));
    // The second state must move the rig's listener behind the probe's. Had its first subscription
    // stayed in place, the rig would set the trigger before the probe looked, and `setBeforeProbe`
    // would be true.
    EventManager::EmitEvent(GameEventType::CAMERA_NEW_STATE, "DelayStair");
    EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
    EXPECT_FALSE(setBeforeProbe);
    EXPECT_TRUE(animator->IsTriggerSet(CameraManager::END_STAIR));

    // Armed for good: a disabled and re-enabled rig still reacts.
    animator->ResetTrigger(CameraManager::END_STAIR);
    // The trigger was cleared just above, so finding it set again proves a fresh reaction after
    // the rig was switched off and on.
    camera->SetEnabled(false);
    camera->SetEnabled(true);
    EventManager::EmitEvent(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY);
    EXPECT_TRUE(animator->IsTriggerSet(CameraManager::END_STAIR));
}

TEST_F(CameraManagerTest, LevelLoadResetsThePoseAndZoomKeysPreferZ) {
    camera->GetTransform().SetPosition({5.0f, 5.0f, 5.0f});
    EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD);
    // The pose is reset by the event itself, with no frame run in between.
    EXPECT_EQ(camera->GetTransform().GetPosition(), Engine::Vector3(0.0f));
    EXPECT_TRUE(animator->IsTriggerSet(CameraManager::DEFAULT_TRANSFORM));

    Engine::Input::FeedKey(Engine::KeyCode::Z, true);
    Engine::Input::FeedKey(Engine::KeyCode::U, true);
    // Both keys go down before the same frame, so the rig has to choose: Z sets the zoom trigger
    // and U is ignored.
    RunFrames(1);
    EXPECT_TRUE(animator->IsTriggerSet(CameraManager::ZOOM));
    EXPECT_FALSE(animator->IsTriggerSet(CameraManager::UNZOOM));
}

} // namespace
} // namespace Tavrel
