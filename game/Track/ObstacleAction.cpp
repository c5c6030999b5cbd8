/*
 * Takes a hazard from the first touch to its motion and holds the helpers that subclasses build
 * that motion from. OnTriggerEnter filters touches and calls EmitAction, which starts StartAction
 * directly or through WindUpThenAct. SwingAnchorAction is a ready-made endless motion, and
 * StepToward is a single step for routines that travel between points. The Check methods report
 * unusable data at validation and share CurveProblem with the run-time warning, so both use the
 * same wording.
 */
#include "game/Track/ObstacleAction.h"

#include "engine/assets/IDataCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Crowd/CrowdLayers.h"

namespace Tavrel {

Engine::Transform* ObstacleAction::AnchorAction() const {
    Engine::GameObject* anchor = _anchorAction.Get();
    return anchor != nullptr ? &anchor->GetTransform() : nullptr;
}

void ObstacleAction::SetAnchorAction(Engine::GameObject* anchor) {
    _anchorAction = Engine::Ref<Engine::GameObject>(anchor);
}

void ObstacleAction::Awake() {
    if (Engine::GameObject* marker = _marker.Get()) {
        marker->SetActive(false);
    }
}

void ObstacleAction::OnTriggerEnter(Engine::Collider& other) {
    Engine::Collider* sensor = _sensorFirstTouch.Get();
    // Without a sensor no touch starts the hazard, and EmitAction has to be called from elsewhere.
    // A collider on another layer leaves the sensor armed.
    if (sensor == nullptr || !sensor->IsEnabled() ||
        other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    EmitAction();
}

void ObstacleAction::EmitAction() {
    // Switched off before the routine starts, so that many members touching at once start one
    // action instead of one each.
    if (Engine::Collider* sensor = _sensorFirstTouch.Get()) {
        sensor->SetEnabled(false);
    }
    ++_actionsStarted;
    if (_windUp > 0.0f) {
        if (Engine::GameObject* marker = _marker.Get()) {
            marker->SetActive(true);
        }
        StartRoutine(WindUpThenAct());
        return;
    }
    StartRoutine(StartAction());
}

Engine::Routine ObstacleAction::WindUpThenAct() {
    co_await Engine::WaitForSeconds(_windUp);
    // Hidden before the action is awaited: that wait lasts as long as the action, and an endless
    // swing would leave the marker showing.
    if (Engine::GameObject* marker = _marker.Get()) {
        marker->SetActive(false);
    }
    co_await StartAction();
}

float ObstacleAction::FrameTime() {
    return Engine::Time::DeltaTime();
}

void ObstacleAction::WarnHoldStill(std::string_view hazard, std::string_view field,
                                   std::string_view problem) const {
    Engine::Log::Warning("{} on '{}': {}: {}; that part holds still", hazard, GetGameObject().GetName(),
                         field, problem);
}

// Expects a curve that has already failed IsPlayable; a playable one would get the end-time text
// as well.
std::string ObstacleAction::CurveProblem(const Engine::Curve& curve) {
    if (curve.KeyCount() == 0) {
        return "no keys";
    }
    return fmt::format("its last key at time {}", curve.EndTime());
}

bool ObstacleAction::StepToward(Engine::Transform& part, const Engine::Vector3& target, float maxDistance) {
    const Engine::Vector3 position = part.GetPosition();
    // Tested before the step so that a part already there isn't moved, and again after it so that
    // arrival is reported in the same call. From 0.5 away with maxDistance 0.2, three calls leave
    // 0.3, 0.1 and 0, and the third returns true.
    if (Engine::VectorMath::Distance(position, target) <= ARRIVED) {
        return true;
    }
    const Engine::Vector3 next = Engine::VectorMath::MoveTowards(position, target, maxDistance);
    part.SetPosition(next);
    return Engine::VectorMath::Distance(next, target) <= ARRIVED;
}

// Shares StepToward's tolerance, so two points count as one spot exactly when a part standing on
// one would count as arrived at the other.
bool ObstacleAction::Coincide(const Engine::Vector3& a, const Engine::Vector3& b) {
    return Engine::VectorMath::Distance(a, b) <= ARRIVED;
}

void ObstacleAction::CheckAnchorAction(Engine::DataCheck& check) const {
    if (_anchorAction.Get() == nullptr) {
        check.Warning("_anchorAction", "the moving part", "none (the hazard holds still)");
    }
}

void ObstacleAction::CheckCurve(Engine::DataCheck& check, std::string_view field,
                                const Engine::Curve& curve) {
    if (!curve.IsPlayable()) {
        check.Warning(field, "keys ending after time 0", CurveProblem(curve) + " (the part holds still)");
    }
}

void ObstacleAction::CheckFlapPair(Engine::DataCheck& check,
                                   const std::vector<Engine::Ref<Engine::GameObject>>& anchors,
                                   const Engine::Curve& curve) {
    CheckCurve(check, "_curveRotate", curve);
    // Entries past the second are not looked at. The size warning speaks for all the missing
    // flaps, hence the break: an empty list gives one warning, not two.
    for (size_t i = 0; i < 2; ++i) {
        if (i >= anchors.size()) {
            check.Warning("_anchors", "two flaps", fmt::format("{} (a flap holds still)", anchors.size()));
            break;
        }
        if (anchors[i].Get() == nullptr) {
            check.Warning("_anchors/" + std::to_string(i), "a flap", "none (it holds still)");
        }
    }
}

Engine::Routine ObstacleAction::SwingAnchorAction(const Engine::Curve& curve, std::string_view hazard,
                                                  SwingSpace space) {
    if (!curve.IsPlayable()) {
        WarnHoldStill(hazard, "_curveRotate", CurveProblem(curve));
        co_return;
    }
    if (AnchorAction() == nullptr) {
        WarnHoldStill(hazard, "_anchorAction", "unset");
        co_return;
    }
    const float period = curve.EndTime();
    float t = 0.0f; // kept within one period, so a long run keeps its precision
    for (;;) {
        co_await Engine::WaitForEndOfFrame();
        // Looked up again after every wait, because the part may be destroyed in between; the
        // routine then ends without a warning.
        Engine::Transform* part = AnchorAction();
        if (part == nullptr) {
            co_return;
        }
        const float angle = curve.Evaluate(t);
        // World sets the angle however the parents are turned, while Local adds it to the parent's
        // rotation.
        if (space == SwingSpace::World) {
            part->SetRotation(Engine::Rotation::Euler(0.0f, 0.0f, angle));
        } else {
            part->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, angle));
        }
        // The angle is read before t advances, so the first step shows the curve at time 0. With a
        // period of 2, a t of 1.9 and a frame of 0.2 wrap to 0.1, not 0, so no time is lost at the
        // turn. The wrap needs a period above 0, which the IsPlayable test has ensured.
        t = Engine::Mathf::Repeat(t + FrameTime(), period);
    }
}

} // namespace Tavrel
