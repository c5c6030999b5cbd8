/*
 * Runs the stair finale from the crowd's arrival to its payout. SetUp numbers and labels the
 * steps; the first player collision leads to Arrive, which trims the crowd and starts the camera,
 * centring and speed-up coroutines. Step events then raise the highest step reached and the coins
 * it pays, and the end of the crowd celebrates the step that was paid for. _crowd doubles as the
 * arrival flag: without it the confetti and highlight handlers do nothing.
 */
#include "game/Finale/EndPyramid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/WaitForFixedUpdate.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/physics/Collision.h"
#include "engine/text/TextMesh.h"
#include "game/Crowd/Controller.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"
#include "game/Finale/PointLookCameraStairs.h"
#include "game/Finale/StairStep.h"
#include "game/Flow/GameConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameTimeManager.h"
#include "game/Foundation/EventListener.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Store/UpgradeIncome.h"

#include <fmt/format.h>

#include <cmath>

namespace Tavrel {

// Copies the settings only. Steps, labels, crowd and flags belong to the original's own children
// and run, so a copy starts empty and does its own SetUp.
EndPyramid::EndPyramid(const EndPyramid& other)
    : Component(other), IDataCheck(other), _coll(other._coll), _prefCameraStairs(other._prefCameraStairs),
      _delayPrestart(other._delayPrestart), _prefTextCoeff(other._prefTextCoeff),
      _prefParticleConfetty(other._prefParticleConfetty), _prefCoinBurst(other._prefCoinBurst),
      _vibroStair(other._vibroStair), _slowMotionScale(other._slowMotionScale) {}

void EndPyramid::Reflect(Engine::TypeBuilder<EndPyramid>& type) {
    type.Field("_coll", &EndPyramid::_coll)
        .Field("_prefCameraStairs", &EndPyramid::_prefCameraStairs)
        .Field("_delayPrestart", &EndPyramid::_delayPrestart)
        .Range(0.0f, 60.0f)
        .Field("_prefTextCoeff", &EndPyramid::_prefTextCoeff)
        .Field("_prefParticleConfetty", &EndPyramid::_prefParticleConfetty)
        .Field("_prefCoinBurst", &EndPyramid::_prefCoinBurst)
        .Field("_vibroStair", &EndPyramid::_vibroStair)
        .Field("_slowMotionScale", &EndPyramid::_slowMotionScale)
        .Range(0.05f, 1.0f);
}

std::string EndPyramid::LabelText(int number) {
    // Integer tenths: a float 1 + 0.2 × n can fall just short of a whole number and print x2.10.
    const int tenths = 10 + 2 * number;
    const int whole = tenths / 10;
    const int tenth = tenths % 10;
    return fmt::format("{}{}.{}", X, whole, tenth < 0 ? -tenth : tenth);
}

// Reaching step n pays the multiplier printed on step n - 1, the one LitStep returns. Step 6 with
// 25 earned gives 20 tenths, so 50; step 2 with 11 earned gives 13.2, cut to 13.
int32_t EndPyramid::StepPay(int number, float earnedStairs) {
    // (1 + 0.2 (n − 1)) × earned, in tenths: 4.2f × 25 is 104.99999 in single precision.
    const int64_t tenths = 10 + 2 * (static_cast<int64_t>(number) - 1);
    return static_cast<int32_t>(
        std::trunc(static_cast<double>(tenths) * static_cast<double>(earnedStairs) / 10.0));
}

void EndPyramid::Start() {
    SetUp();
}

void EndPyramid::SetUp() {
    // Start and Arrive both call this, and whichever comes first does the work. A collision before
    // Start thus still finds numbered steps, and labels are not made twice.
    if (_setUp) {
        return;
    }
    _setUp = true;
    _indexLastStep = -1;
    for (StairStep* step : GetGameObject().GetComponentsInChildren<StairStep>(true)) {
        // A step's number is its index in _stairs, in the order found. OnStep's test for the top
        // step and LitStep's lookup both depend on that.
        step->Init(static_cast<int>(_stairs.size()));
        _stairs.emplace_back(step);
    }
    const Engine::GameObject* label = _prefTextCoeff.Prototype();
    for (const Engine::Ref<StairStep>& step : _stairs) {
        if (label == nullptr) {
            break;
        }
        // Turned 90 degrees about x so that the text lies flat, and parented to the stair so that
        // it goes when the stair does.
        Engine::GameObject& copy =
            _prefTextCoeff.Instantiate(step->GetTransform().GetPosition() + OFFSET_TEXT,
                                       Engine::Rotation::Euler(90.0f, 0.0f, 0.0f), &GetTransform());
        Engine::TextMesh* text = copy.GetComponentInChildren<Engine::TextMesh>(true);
        if (text != nullptr) {
            text->SetText(LabelText(step->Number()));
        }
        // Added even when the template has no TextMesh, so that the entries stay in line with
        // _stairs.
        _textX.emplace_back(text);
    }
    GameManager::SetWinType(TypeWin::STAIRS);
}

void EndPyramid::OnEnable() {
    EventManager::StartListening(GameEventType::STAIRS_STEP_COLLISION,
                                 EventListener::Of<&EndPyramid::OnStep>(this));
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                 EventListener::Of<&EndPyramid::OnConfetti>(this));
    // Confetti and highlight listen to the same event separately. Each looks up the lit step for
    // itself, so the order in which they are called does not matter.
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                 EventListener::Of<&EndPyramid::OnHighlight>(this));
}

// Must name the same object and method pairs as OnEnable; one left out would still be called on a
// disabled stair.
void EndPyramid::OnDisable() {
    EventManager::StopListening(GameEventType::STAIRS_STEP_COLLISION,
                                EventListener::Of<&EndPyramid::OnStep>(this));
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                EventListener::Of<&EndPyramid::OnConfetti>(this));
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                EventListener::Of<&EndPyramid::OnHighlight>(this));
}

void EndPyramid::OnCollisionEnter(const Engine::Collision& collision) {
    const Engine::Collider* coll = _coll.Get();
    // Many members can hit the collider in one physics step, and the _crowd test lets only the
    // first collision through to Arrive.
    if (coll == nullptr || !coll->IsEnabled() || _crowd) {
        return;
    }
    const Engine::Collider& other = collision.GetCollider();
    if (other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    // The collider may sit on a child of the member, so the search goes up the parents. A member
    // without a crowd is ignored.
    Human* human = other.GetComponentInParent<Human>();
    Crowd* crowd = human != nullptr ? human->GetCrowd() : nullptr;
    if (crowd != nullptr) {
        Arrive(*crowd);
    }
}

void EndPyramid::Arrive(Crowd& crowd) {
    SetUp();
    _crowd = Engine::Ref<Crowd>(&crowd);
    _controller = Engine::Ref<Controller>(crowd.GetGameObject().GetComponent<Controller>());

    // The front of the list goes: (count − MAX_PLAYER_HUMANS) members.
    std::vector<Engine::Ref<Human>> leaving;
    // Three members over the limit gives 3; at or under the limit this is zero or negative, and
    // the loop below stops at its first pass.
    const int excess = crowd.CountHuman() - MAX_PLAYER_HUMANS;
    for (const Engine::Ref<Human>& ref : crowd.Humans()) {
        // The size is cast to int because a negative excess compared with an unsigned size would
        // turn into a huge number and send the whole crowd away.
        if (static_cast<int>(leaving.size()) >= excess) {
            break;
        }
        if (ref) {
            leaving.push_back(ref);
        }
    }
    // Removed in a second pass, since unparenting may change the list that the first loop walks.
    for (const Engine::Ref<Human>& ref : leaving) {
        if (Human* human = ref.Get()) {
            // Detached first because Destroy takes effect at the end of the frame, and the count
            // taken below should already be without them.
            crowd.UnparentFromCrow(*human);
            Engine::Object::Destroy(&human->GetGameObject());
        }
    }
    _arrivedMembers = crowd.CountHuman();

    GameManager::SetAllPlayerDestroyToWin(true);
    crowd.PullFormationLongPiramid();
    Controller::SetBlockingMoveSite(true);
    if (Engine::Collider* coll = _coll.Get()) {
        // The collider is solid, so left on it would stand between the crowd and the steps.
        coll->SetEnabled(false);
    }
    StartRoutine(CameraDelay());
    StartRoutine(Centring());
    StartRoutine(SpeedUp());

    // Without a template the camera gets no new target, but the rest of the finale goes on and
    // ON_FINISH_STAIR is still emitted.
    if (_prefCameraStairs.Prototype() != nullptr) {
        Engine::GameObject& copy = _prefCameraStairs.Instantiate(
            crowd.GetTransform().GetPosition(), Engine::QUATERNION_IDENTITY, GetTransform().GetParent());
        if (PointLookCameraStairs* point = copy.GetComponent<PointLookCameraStairs>()) {
            // Done before the event below, so that its listeners get a transform whose component
            // already has its crowd.
            point->Init(&crowd);
            _pointLookCamera = Engine::Ref<PointLookCameraStairs>(point);
        }
        EventManager::EmitEvent(GameEventType::INIT_CAMERA_TARGET_SMOOTH_DAMP,
                                EventArg(&copy.GetTransform()));
    }
    EventManager::EmitEvent(GameEventType::ON_FINISH_STAIR);
}

Engine::Routine EndPyramid::CameraDelay() {
    co_await Engine::WaitForSeconds(_delayPrestart);
    EventManager::EmitEvent(GameEventType::CAMERA_NEW_STATE, EventArg(std::string("PreStair")));
}

Engine::Routine EndPyramid::Centring() {
    while (true) {
        Crowd* crowd = _crowd.Get();
        if (crowd == nullptr) {
            co_return;
        }
        Engine::Transform& transform = crowd->GetTransform();
        const Engine::Vector3 position = transform.GetPosition();
        // Exact comparison, relying on MoveTowards to land on 0 in its last step.
        if (position.x == 0.0f) {
            co_return;
        }
        // Only x is pulled in; y and z are read anew at each step, so the forward run continues.
        // SPEED_CENTERING_CROWD is a distance per physics step, as no delta time is applied.
        transform.SetPosition(Engine::VectorMath::MoveTowards(
            position, Engine::Vector3(0.0f, position.y, position.z), SPEED_CENTERING_CROWD));
        co_await Engine::WaitForFixedUpdate();
    }
}

Engine::Routine EndPyramid::SpeedUp() {
    const Controller* controller = _controller.Get();
    if (controller == nullptr) {
        co_return;
    }
    // Captured once, so each write is computed from the original speed and the increase does not
    // compound.
    const float start = controller->SpeedZ();
    const float target = start * MULTIPLY_FINISH_SPEED;
    // t runs down from 1 over one second of physics time, blending from start to target: with 10
    // and 15, t = 0.5 gives 12.5. The controller is fetched again each step because it may be
    // destroyed in between.
    for (float t = 1.0f; t > 0.0f; t -= Engine::Time::FixedDeltaTime()) {
        Controller* current = _controller.Get();
        if (current == nullptr) {
            co_return;
        }
        current->NewSpeedZ(target + (start - target) * t);
        co_await Engine::WaitForFixedUpdate();
    }
}

void EndPyramid::OnStep(const EventArg& data) {
    const StairStep* step = data.AsComponent<StairStep>();
    // Only a step above the highest so far counts, so further members touching the same or lower
    // steps neither change the pay nor vibrate. The mark starts at -1, which lets step 0 count.
    if (step == nullptr || step->Number() <= _indexLastStep) {
        return;
    }
    _indexLastStep = step->Number();
    // Replaces the amount set for the previous step rather than adding to it, so the level pays
    // for the highest step alone.
    GameManager::SetCashCouins(
        UpgradeIncome::ApplayUpgradeIncome(StepPay(_indexLastStep, GameConfig::EarnedStairs())));
    if (const VibrationConfig* vibration = _vibroStair.Get()) {
        vibration->Vibrate();
    }
    if (_indexLastStep == static_cast<int>(_stairs.size()) - 1) {
        // A crowd that outlasts the stair: the top gets its moment now, the Finish wins.
        EventManager::EmitEvent(GameEventType::CAMERA_NEW_STATE, EventArg(std::string("EndStair")));
        TopMoment();
    }
}

// The step just below the highest one reached, whose label shows the multiplier that was paid:
// after step 6 it is step 5, labelled 2.0. Null when no step or only step 0 was reached.
StairStep* EndPyramid::LitStep() const {
    const int index = _indexLastStep - 1;
    if (index < 0 || index >= static_cast<int>(_stairs.size())) {
        return nullptr;
    }
    return _stairs[static_cast<size_t>(index)].Get();
}

void EndPyramid::OnConfetti(const EventArg& /*data*/) {
    // The same event also reports a crowd lost before it got to the stair, which earns no
    // celebration.
    if (!_crowd) {
        return;
    }
    StairStep* step = LitStep();
    if (step == nullptr) {
        Engine::Log::Warning("Error Confetty {}", _indexLastStep);
        return;
    }
    if (_prefParticleConfetty.Prototype() != nullptr) {
        _prefParticleConfetty.Instantiate(step->GetRightEadg() + OFFSET_FX_RIGHT, Engine::QUATERNION_IDENTITY,
                                          &GetTransform());
        _prefParticleConfetty.Instantiate(step->GetLeftEadg() + OFFSET_FX_LEFT, Engine::QUATERNION_IDENTITY,
                                          &GetTransform());
    }
    if (_prefCoinBurst.Prototype() != nullptr) {
        _prefCoinBurst.Instantiate(step->GetTransform().GetPosition() + OFFSET_TEXT,
                                   Engine::QUATERNION_IDENTITY, &GetTransform());
    }
    TopMoment();
}

void EndPyramid::OnHighlight(const EventArg& /*data*/) {
    if (!_crowd) {
        return;
    }
    if (StairStep* step = LitStep()) {
        step->EnableCompleteMaterial();
    }
}

void EndPyramid::TopMoment() {
    // Both the top step and the end of the crowd lead here; the first to come is the one that
    // counts.
    if (_topMoment) {
        return;
    }
    // Set before the checks below, so a moment skipped because time was already altered is not
    // tried again later.
    _topMoment = true;
    GameTimeManager* time = GameTimeManager::Instance();
    // Only from normal speed: a run frozen or ramping for another reason is left to that.
    if (time == nullptr || time->IsRamping() || Engine::Time::TimeScale() != 1.0f) {
        return;
    }
    const float slow = _slowMotionScale;
    // The way back to normal speed starts from the first ramp's callback. It captures the scale by
    // value and looks the manager up again, so it does not depend on this stair still existing.
    time->ShootShangeTime(1.0f, slow, [slow] {
        if (GameTimeManager* back = GameTimeManager::Instance()) {
            back->ShootShangeTime(slow, 1.0f, nullptr);
        }
    });
}

void EndPyramid::CheckData(Engine::DataCheck& check) const {
    // The collider tests are chained, so only the first problem is reported. A trigger matters
    // because it raises no OnCollisionEnter, and Arrive is reached from nowhere else.
    const Engine::Collider* coll = _coll.Get();
    if (coll == nullptr) {
        check.Warning("_coll", "the solid collider at the foot of the stair", "none (no crowd ever arrives)");
    } else if (coll->IsTrigger()) {
        check.Warning("_coll", "a solid collider", "a trigger");
    } else if (&coll->GetGameObject() != &GetGameObject()) {
        check.Warning("_coll", "a collider on the stair's own object (its collisions reach the stair)",
                      "one on '" + coll->GetGameObject().GetName() + "'");
    }
    if (_prefCameraStairs.Prototype() == nullptr) {
        check.Warning("_prefCameraStairs", "a template with a PointLookCameraStairs",
                      "none (the camera stays put)");
    }
    if (const Engine::GameObject* label = _prefTextCoeff.Prototype()) {
        if (label->GetComponentInChildren<Engine::TextMesh>(true) == nullptr) {
            check.Warning("_prefTextCoeff", "a template with a TextMesh", "one without");
        }
    } else {
        check.Warning("_prefTextCoeff", "the multiplier label template", "none (the steps are unlabelled)");
    }
    if (_prefParticleConfetty.Prototype() == nullptr) {
        check.Warning("_prefParticleConfetty", "the confetti template", "none");
    }
    // Searches the hierarchy instead of reading _stairs, which is empty until SetUp has run.
    if (GetGameObject().GetComponentsInChildren<StairStep>(true).empty()) {
        check.Warning("children", "StairStep objects under the stair", "none (nothing to climb)");
    }
}

} // namespace Tavrel
