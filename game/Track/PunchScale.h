#pragma once
// PunchScale: a short scale pulse of its own object, to make a change read (a tower's label and
// column on every point lost). Punch() swells the local scale from its rest value to
// rest × (1 + `_scale` × `_axes`) and back along half a sine over `_duration` seconds of game
// time; a Punch during a pulse starts it again from the rest value. The rest scale is the one the
// object has when the component wakes; disabling it ends a pulse at once at the rest scale.
// No per-frame cost while idle (a routine runs only during a pulse). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class PunchScale final : public Engine::Component {
public:
    /// Starts (or restarts) the pulse.
    void Punch();
    /// True during a pulse.
    bool IsPunching() const { return _corPunch.IsRunning(); }
    const Engine::Vector3& RestScale() const { return _restScale; }

    void Awake() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<PunchScale>& type) {
        type.Field("_scale", &PunchScale::_scale)
            .Range(0.0f, 2.0f)
            .Field("_duration", &PunchScale::_duration)
            .Range(0.01f, 2.0f)
            .Field("_axes", &PunchScale::_axes)
            .Range(0.0f, 1.0f);
    }

private:
    Engine::Routine Pulse();

    float _scale = 0.15f;                    // share of the rest scale added at the peak
    float _duration = 0.18f;                 // seconds of game time
    Engine::Vector3 _axes{1.0f, 1.0f, 1.0f}; // which axes swell (0 keeps one still)
    Engine::Vector3 _restScale{1.0f, 1.0f, 1.0f};
    Engine::RoutineHandle _corPunch;
};

} // namespace Tavrel
