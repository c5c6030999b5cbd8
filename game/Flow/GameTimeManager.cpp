#include "game/Flow/GameTimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForEndOfFrame.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Tavrel {
namespace {

// A zero-length ramp would divide by zero; this makes it jump within one frame instead.
constexpr float MINIMUM_DURATION = 0.001f;

} // namespace

Engine::Ref<GameTimeManager> GameTimeManager::_instance;

GameTimeManager* GameTimeManager::Instance() {
    return _instance.Get();
}

void GameTimeManager::Awake() {
    if (_instance) {
        DestroyImmediate(&GetGameObject());
        return;
    }
    _instance = Engine::Ref<GameTimeManager>(this);
    DontDestroyOnLoad(&GetGameObject());
}

void GameTimeManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::W)) {
        ShootShangeTime(0.0f, 1.0f, nullptr);
    } else if (Engine::Input::GetKeyDown(Engine::KeyCode::S)) {
        ShootShangeTime(1.0f, 0.0f, nullptr);
    }
}

void GameTimeManager::ShootShangeTime(float fromTime, float toTime, std::function<void()> callback) {
    if (_corSmooth.IsRunning()) {
        return;
    }
    const Engine::RoutineHandle started = StartRoutine(SmoothTime(fromTime, toTime, std::move(callback)));
    // A ramp that ended inside StartRoutine may have started the next one from its callback:
    // only a ramp still running is the current one.
    if (started.IsRunning()) {
        _corSmooth = started;
    }
}

// The end test comes first and compares exactly, so the ramp ends on the step after the one
// that set the target; the callback runs after _corSmooth is cleared, so it may start a new ramp.
Engine::Routine GameTimeManager::SmoothTime(float fromTime, float toTime, std::function<void()> callback) {
    float duration = toTime < fromTime ? _timeSmoothToStop : _timeSmoothFromStop;
    if (duration == 0.0f) {
        duration = MINIMUM_DURATION;
    }
    float elapsed = 0.0f;
    while (Engine::Time::TimeScale() != toTime) {
        // std::lerp gives exactly toTime at 1, which the exact end test needs.
        Engine::Time::SetTimeScale(std::lerp(fromTime, toTime, std::clamp(elapsed / duration, 0.0f, 1.0f)));
        elapsed += Engine::Time::UnscaledDeltaTime();
        co_await Engine::WaitForEndOfFrame();
    }
    _corSmooth = {};
    if (callback) {
        callback();
    }
}

} // namespace Tavrel
