/*
 * Shuttles a saw between two points while spinning it. StartAction waits out the delay, lets
 * MoveProblem vet the setup and then awaits Move, which loops until the saw or its current target
 * is gone. CheckData uses the same MoveProblem, so the data check and the runtime warning agree.
 */
#include "game/Track/Suw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForSeconds.h"

#include <fmt/format.h>

namespace Tavrel {

// The order matters: the size test guards the two index reads, and the null test guards the
// position reads. The text for a missing anchor must begin with its field name, because
// StartAction picks the field to report from that prefix.
std::string Suw::MoveProblem() const {
    if (AnchorAction() == nullptr) {
        return "_anchorAction is unset";
    }
    if (_pointsMove.size() < 2) {
        return fmt::format("_pointsMove has {} point(s), a saw that moves needs two", _pointsMove.size());
    }
    const Engine::GameObject* first = _pointsMove[0].Get();
    const Engine::GameObject* second = _pointsMove[1].Get();
    if (first == nullptr || second == nullptr) {
        return "a point of _pointsMove is unset";
    }
    if (Coincide(first->GetTransform().GetPosition(), second->GetTransform().GetPosition())) {
        return "both points of _pointsMove stand on one spot";
    }
    return {};
}

void Suw::Toggle() {
    // Needs two entries in the list, which MoveProblem has established before Move runs.
    _currentTargetMove = _currentTargetMove.Get() == _pointsMove[0].Get() ? _pointsMove[1] : _pointsMove[0];
}

Engine::Routine Suw::StartAction() {
    if (DelayStart() > 0.0f) {
        co_await Engine::WaitForSeconds(DelayStart());
    }
    if (const std::string problem = MoveProblem(); !problem.empty()) {
        WarnHoldStill("Suw", problem.starts_with("_anchorAction") ? "_anchorAction" : "_pointsMove", problem);
        co_return;
    }
    // Move toggles before its first step, so setting the first point here sends the saw to the
    // second.
    _currentTargetMove = _pointsMove[0];
    co_await Move();
}

Engine::Routine Suw::Move() {
    Toggle();
    for (;;) {
        co_await Engine::WaitForEndOfFrame();
        // Both references are resolved again after each wait, since either object may have been
        // destroyed meanwhile.
        Engine::Transform* saw = AnchorAction();
        Engine::GameObject* target = _currentTargetMove.Get();
        if (saw == nullptr || target == nullptr) {
            co_return; // destroyed with the level
        }
        if (Coincide(saw->GetPosition(), target->GetTransform().GetPosition())) {
            // Arrived last frame: the run starts anew toward the other point (once a frame).
            Toggle();
            target = _currentTargetMove.Get();
            if (target == nullptr) {
                co_return;
            }
        }
        const float dt = FrameTime();
        StepToward(*saw, target->GetTransform().GetPosition(), _speedMove * dt);
        // Multiplying on the right turns the saw about its own z axis, whatever way it faces. At
        // 360 degrees a second a frame of 0.02 s adds 7.2 degrees.
        saw->SetRotation(saw->GetRotation() *
                         Engine::Rotation::AngleAxis(_speedRotate * dt, Engine::VECTOR3_FORWARD));
    }
}

void Suw::CheckData(Engine::DataCheck& check) const {
    if (AnchorAction() == nullptr) {
        check.Warning("_anchorAction", "the saw that moves", "none (the saw stays still)");
        // Stops here, as MoveProblem would report the missing anchor again, under the wrong field.
        return;
    }
    if (const std::string problem = MoveProblem(); !problem.empty()) {
        check.Warning("_pointsMove", "two points apart", problem + " (the saw stays still)");
    }
}

} // namespace Tavrel
