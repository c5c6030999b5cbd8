/*
 * Turns elapsed time into a position from 0 to 1 and hands it to a subclass. PerformInteraction
 * sets the activate flag, FixedUpdate passes each step to Advance while that flag is set, and
 * Advance updates the run state before calling PerformTransform. Easing is not applied on that
 * path: a subclass that wants it calls Eased on the position it receives.
 */
#include "game/Track/SimpleTransformer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/Track/Platform.h"
#include "game/Track/SendGameCommand.h"

#include <algorithm>

namespace Tavrel {
namespace {

// Steps of a float clock rarely land on the end exactly (100 steps of 0.02 s over 2 s add up to a
// hair under 1): a Once travel this close to its end has reached it.
constexpr float END_TOLERANCE = 1e-4f;

} // namespace

// Copies the settings but not the run state: a copy starts at time 0 going forward and finds its
// own Platform in Awake. The activate flag is copied, so a copy of a running transformer runs too.
SimpleTransformer::SimpleTransformer(const SimpleTransformer& other)
    : GameCommandHandler(other), loopType(other.loopType), duration(other.duration),
      accelCurve(other.accelCurve), activate(other.activate), OnStartCommand(other.OnStartCommand),
      OnStopCommand(other.OnStopCommand), onStartAudio(other.onStartAudio) {}

void SimpleTransformer::SetCommands(SendGameCommand* onStart, SendGameCommand* onStop) {
    OnStartCommand = Engine::Ref<SendGameCommand>(onStart);
    OnStopCommand = Engine::Ref<SendGameCommand>(onStop);
}

void SimpleTransformer::Awake() {
    GameCommandHandler::Awake();
    m_Platform = Engine::Ref<Platform>(GetComponentInChildren<Platform>(true));
}

void SimpleTransformer::PerformInteraction() {
    activate = true;
    if (SendGameCommand* onStart = OnStartCommand.Get()) {
        onStart->Send();
    }
    if (Engine::AudioSource* audio = onStartAudio.Get()) {
        audio->Play();
    }
}

float SimpleTransformer::Eased(float at) const {
    const float eased = accelCurve.KeyCount() == 0 ? at : accelCurve.Evaluate(at);
    return std::clamp(eased, 0.0f, 1.0f);
}

void SimpleTransformer::FixedUpdate() {
    if (activate) {
        Advance(Engine::Time::DeltaTime());
    }
}

void SimpleTransformer::Advance(float step) {
    const bool forward = direction >= 0.0f;
    if (duration > 0.0f) {
        // Time is a share of the travel, not seconds: with a duration of 2 a step of 0.02 adds
        // 0.01.
        time += direction * step / duration;
    } else {
        time = forward ? 1.0f : 0.0f;
    }
    bool finished = false;
    switch (loopType) {
    case LoopType::Repeat:
        position = duration > 0.0f ? Engine::Mathf::Repeat(time, 1.0f) : time;
        break;
    case LoopType::PingPong:
        position = duration > 0.0f ? Engine::Mathf::PingPong(time, 1.0f) : time;
        break;
    case LoopType::Once:
    default:
        if (forward && time >= 1.0f - END_TOLERANCE) {
            // Snapping to the exact end keeps the rounding error out of the return trip.
            time = 1.0f;
            finished = true;
        } else if (!forward && time <= END_TOLERANCE) {
            time = 0.0f;
            finished = true;
        }
        position = std::clamp(time, 0.0f, 1.0f);
        break;
    }
    if (finished) {
        // Disabling comes before the stop command, so a receiver that enables the component again
        // during Send is not overruled. PerformTransform below still runs, which puts the part
        // exactly at its end.
        SetEnabled(false);
        if (SendGameCommand* onStop = OnStopCommand.Get()) {
            onStop->Send();
        }
        direction = -direction;
    }
    PerformTransform(position);
}

void SimpleTransformer::CheckData(Engine::DataCheck& check) const {
    GameCommandHandler::CheckData(check);
    if (!(duration > 0.0f)) {
        check.Warning("duration", "more than 0 seconds", Engine::FieldLimits::Number(duration));
    }
}

} // namespace Tavrel
