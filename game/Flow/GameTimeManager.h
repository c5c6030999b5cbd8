#pragma once
// GameTimeManager: slows play to a standstill and brings it back by ramping the engine's global
// time scale (the bonus gate freezes the run while its menu is open). One ramp at a time.
//
// A singleton of the main scene: the first one to wake registers itself and keeps its object
// across scene loads; a later one destroys its own object at once. A ramp is a routine that
// resumes at the end of every frame and measures real (unscaled) time, so it keeps its pace
// whatever the time scale; the scale stays where the last ramp left it. A ramp ends only by
// reaching its target (or with the object). Developer keys, active in every build: W ramps from
// 0 to 1, S from 1 to 0. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"

#include <functional>

namespace Tavrel {

class GameTimeManager final : public Engine::Component {
public:
    /// The registered manager, or nullptr when there is none (callers skip the step then).
    static GameTimeManager* Instance();

    /// Designer values, set by the template (default 0.5 s each): length in seconds of a ramp that
    /// lowers / raises the time scale. A length of 0 makes the ramp jump: it reaches its target at
    /// the first end of frame and ends at the next.
    float TimeSmoothToStop() const { return _timeSmoothToStop; }
    void SetTimeSmoothToStop(float seconds) { _timeSmoothToStop = seconds; }
    float TimeSmoothFromStop() const { return _timeSmoothFromStop; }
    void SetTimeSmoothFromStop(float seconds) { _timeSmoothFromStop = seconds; }

    /// Ramps the time scale linearly from `fromTime` to `toTime` (both >= 0) over the duration
    /// above, and then runs `callback` (may be empty) once. Ignored, callback included, while a
    /// ramp is running. The first step runs inside this call, the next ones at the end of every
    /// frame; the ramp ends (and calls back) on the step after the one that reached `toTime`.
    void ShootShangeTime(float fromTime, float toTime, std::function<void()> callback);
    /// True while a ramp runs.
    bool IsRamping() const { return _corSmooth.IsRunning(); }

    /// Registers the first manager; a later one destroys its own object immediately.
    void Awake() override;
    /// Reads the developer keys W and S.
    void Update() override;

    static void Reflect(Engine::TypeBuilder<GameTimeManager>& type) {
        type.Field("_timeSmoothToStop", &GameTimeManager::_timeSmoothToStop)
            .Field("_timeSmoothFromStop", &GameTimeManager::_timeSmoothFromStop);
    }

private:
    Engine::Routine SmoothTime(float fromTime, float toTime, std::function<void()> callback);

    static Engine::Ref<GameTimeManager> _instance;

    float _timeSmoothToStop = 0.5f;
    float _timeSmoothFromStop = 0.5f;
    Engine::RoutineHandle _corSmooth; // the running ramp; not running when idle
};

} // namespace Tavrel
