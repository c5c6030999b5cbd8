/*
 * Drives the turning parts and the sliding parts with separate endless routines. After the start
 * delay, StartAction launches one Spin for everything that turns and one Slide for each entry of
 * rotorMoves, so an entry that cannot run ends alone and leaves the rest going. SlideProblem is
 * the shared test: Slide uses it to refuse an entry at its start, CheckData to report the same
 * entry in the data. Each slide keeps its heading in currentTargetMove, which Toggle flips.
 */
#include "game/Track/Rotor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Rotation.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForEndOfFrame.h"
#include "engine/core/WaitForSeconds.h"

#include <fmt/format.h>

namespace Tavrel {

namespace {

/// The end a slide heads for next: the second when it headed for the first, else the first.
void Toggle(RotorMove& move) {
    // An unset target, or one that is neither end, leads to the first end. SlideProblem must have
    // passed the entry before, as pointsMove is indexed here without a size check.
    Engine::GameObject* first = move.pointsMove[0].Get();
    move.currentTargetMove = move.currentTargetMove.Get() == first ? move.pointsMove[1] : move.pointsMove[0];
}

} // namespace

Engine::Routine Rotor::StartAction() {
    // One wait covers the spin and the slides; a delay of zero or less skips it.
    if (DelayStart() > 0.0f) {
        co_await Engine::WaitForSeconds(DelayStart());
    }
    StartRoutine(Spin());
    for (size_t i = 0; i < rotorMoves.size(); ++i) {
        StartRoutine(Slide(i));
    }
}

Engine::Routine Rotor::Spin() {
    if (AnchorAction() == nullptr && rotorMoves.empty() && _supportRotate.empty() &&
        _supportRotateOpposite.empty()) {
        WarnHoldStill("Rotor", "_anchorAction", "unset, and nothing else turns or slides");
        co_return;
    }
    for (;;) {
        co_await Engine::WaitForEndOfFrame();
        const float dt = FrameTime();
        if (Engine::Transform* anchor = AnchorAction()) {
            // Multiplying on the right applies the turn in the anchor's own frame; at 90 degrees a
            // second, a frame of 0.02 s adds 1.8 degrees.
            anchor->SetRotation(anchor->GetRotation() *
                                Engine::Rotation::AngleAxis(_speedRotate * dt, Engine::VECTOR3_UP));
        }
        const Engine::Vector3 turn = _speedSupportRotate * dt;
        for (const Engine::Ref<Engine::GameObject>& support : _supportRotate) {
            if (Engine::GameObject* object = support.Get()) {
                object->GetTransform().Rotate(turn);
            }
        }
        for (const Engine::Ref<Engine::GameObject>& support : _supportRotateOpposite) {
            if (Engine::GameObject* object = support.Get()) {
                object->GetTransform().Rotate(-turn);
            }
        }
    }
}

std::string Rotor::SlideProblem(size_t index) const {
    const RotorMove& move = rotorMoves[index];
    if (move.supportRotate.Get() == nullptr) {
        return "supportRotate is unset";
    }
    if (move.pointsMove.size() < 2) {
        return fmt::format("pointsMove has {} point(s), a slide needs its two ends", move.pointsMove.size());
    }
    const Engine::GameObject* first = move.pointsMove[0].Get();
    const Engine::GameObject* second = move.pointsMove[1].Get();
    if (first == nullptr || second == nullptr) {
        return "an end of pointsMove is unset";
    }
    if (Coincide(first->GetTransform().GetPosition(), second->GetTransform().GetPosition())) {
        return "both ends of pointsMove stand on one spot";
    }
    return {};
}

Engine::Routine Rotor::Slide(size_t index) {
    if (const std::string problem = SlideProblem(index); !problem.empty()) {
        WarnHoldStill("Rotor", fmt::format("rotorMoves/{}", index), problem);
        co_return;
    }
    // This reference is held across frames, so rotorMoves must not be resized while a slide runs,
    // or it would dangle.
    RotorMove& move = rotorMoves[index];
    // Flipped before the first step: a target authored as the first end sends the part toward the
    // second, an unset one toward the first.
    Toggle(move);
    for (;;) {
        co_await Engine::WaitForEndOfFrame();
        // Fetched anew each frame, since either object may go while the routine waits.
        Engine::GameObject* part = move.supportRotate.Get();
        Engine::GameObject* target = move.currentTargetMove.Get();
        if (part == nullptr || target == nullptr) {
            co_return; // destroyed with the level
        }
        if (Coincide(part->GetTransform().GetPosition(), target->GetTransform().GetPosition())) {
            // Arrived last frame: the slide starts anew toward the other end (once a frame).
            Toggle(move);
            target = move.currentTargetMove.Get();
            if (target == nullptr) {
                co_return;
            }
        }
        // Runs after any toggle, so the frame that finds the part at its end already moves it
        // toward the other.
        StepToward(part->GetTransform(), target->GetTransform().GetPosition(), _speedMove * FrameTime());
    }
}

void Rotor::CheckData(Engine::DataCheck& check) const {
    if (AnchorAction() == nullptr && rotorMoves.empty()) {
        check.Warning("_anchorAction", "a part that spins (or a slide)", "none (the rotor holds still)");
    }
    for (size_t i = 0; i < rotorMoves.size(); ++i) {
        if (const std::string problem = SlideProblem(i); !problem.empty()) {
            check.Warning(fmt::format("rotorMoves/{}", i), "a part and two ends apart", problem);
        }
    }
    // Shared by both support lists; field and index lead the warning to its entry, such as
    // _supportRotate/0.
    const auto checkSupports = [&](const std::vector<Engine::Ref<Engine::GameObject>>& supports,
                                   std::string_view field) {
        for (size_t i = 0; i < supports.size(); ++i) {
            if (supports[i].Get() == nullptr) {
                check.Warning(fmt::format("{}/{}", field, i), "an object to turn", "none");
            }
        }
    };
    checkSupports(_supportRotate, "_supportRotate");
    checkSupports(_supportRotateOpposite, "_supportRotateOpposite");
}

} // namespace Tavrel
