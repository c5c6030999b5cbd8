#pragma once
// SimpleTransformer: a command handler that moves something between two ends over `duration`
// seconds once activated: a command (PerformInteraction) sets `activate`, sends `OnStartCommand`
// and plays `onStartAudio`, each if set; a template may also set `activate` to move from the start.
//
// Each physics step while activated and enabled: `time` += `direction` × step / `duration`, and
//   Once      `position` = clamp(`time`, 0, 1); on reaching the end it travels toward (1 going
//             forward, 0 going back) the component disables itself, sends `OnStopCommand` if set
//             and reverses `direction` (`activate` stays set: enabled again, it travels back);
//   PingPong  `position` bounces over [0, 1];
//   Repeat    `position` = `time` wrapped into [0, 1];
// both of the last stay in [0, 1] whichever way `direction` points (negative time wraps too).
// Then PerformTransform(position) moves the subclass's part. A `duration` of 0 (or less, set by
// code) reaches the end at once, and stays there for the loops. `time`, `position` and
// `direction` are run state. The transformer takes the first Platform on its object or below
// when it wakes (`m_Platform`), to carry the character on it. Main thread.
#include "engine/audio/AudioSource.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/GameCommandHandler.h"
#include "game/Track/LoopType.h"
#include "game/Track/SendGameCommand.h"

namespace Tavrel {

class Platform;

class SimpleTransformer : public GameCommandHandler {
public:
    /// Activates the movement (see above).
    void PerformInteraction() override;
    /// Moves the subclass's part to `position` in [0, 1] of its travel.
    virtual void PerformTransform(float position) = 0;

    LoopType GetLoopType() const { return loopType; }
    float Duration() const { return duration; }
    bool IsActivated() const { return activate; }
    float Time() const { return time; }
    float Position() const { return position; }
    float Direction() const { return direction; }
    Platform* GetPlatform() const { return m_Platform.Get(); }
    /// The eased share of the travel at `at` in [0, 1]: `accelCurve` clamped to [0, 1] (a curve
    /// without keys reads as the straight line).
    float Eased(float at) const;

    /// Tests and code-built transformers.
    void SetMotion(LoopType type, float seconds) {
        loopType = type;
        duration = seconds;
    }
    void SetDirection(float sign) { direction = sign < 0.0f ? -1.0f : 1.0f; }
    void SetActivate(bool on) { activate = on; }
    void SetAccelCurve(Engine::Curve curve) { accelCurve = std::move(curve); }
    void SetCommands(SendGameCommand* onStart, SendGameCommand* onStop);

    /// Registers on the receiver and takes the platform.
    void Awake() override;
    void FixedUpdate() override;
    /// Advances by `step` seconds (what each physics step does).
    void Advance(float step);

    /// The handler's checks, and a duration of 0 or less.
    void CheckData(Engine::DataCheck& check) const override;

protected:
    SimpleTransformer() = default;
    SimpleTransformer(const SimpleTransformer& other);

    template <typename T>
    static void ReflectTransformer(Engine::TypeBuilder<T>& type) {
        ReflectHandler(type);
        type.Field("loopType", &SimpleTransformer::loopType)
            .Field("duration", &SimpleTransformer::duration)
            .Range(0.0f, 3600.0f)
            .Field("accelCurve", &SimpleTransformer::accelCurve)
            .Range(0.0f, 1.0f)
            .Field("activate", &SimpleTransformer::activate)
            .Field("OnStartCommand", &SimpleTransformer::OnStartCommand)
            .Field("OnStopCommand", &SimpleTransformer::OnStopCommand)
            .Field("onStartAudio", &SimpleTransformer::onStartAudio);
    }

private:
    LoopType loopType = LoopType::Once;
    float duration = 1.0f;
    Engine::Curve accelCurve = Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool activate = false;
    Engine::Ref<SendGameCommand> OnStartCommand;
    Engine::Ref<SendGameCommand> OnStopCommand;
    Engine::Ref<Engine::AudioSource> onStartAudio;
    float time = 0.0f;
    float position = 0.0f;
    float direction = 1.0f;
    Engine::Ref<Platform> m_Platform;
};

} // namespace Tavrel
