#pragma once
// GameCommandHandler: the part of the command relay that acts. When it wakes it registers itself on
// the GameCommandReceiver of its own object for the command type it answers (`interactionType`);
// a handler whose object has no receiver logs once, naming its object and field, and answers
// nothing. Each command that reaches it runs OnInteraction:
//   1. a one-shot handler (`isOneShot`) that was triggered already does nothing;
//   2. it is marked triggered;
//   3. with a cool-down (`coolDown` > 0) a command within `coolDown` seconds of game time after the
//      last performance's start (`startTime`, which includes its delay) does nothing; otherwise
//      `startTime` becomes now + `startDelay`. The first command always passes: there is no earlier
//      performance to count from;
//   4. PerformInteraction runs now, or `startDelay` seconds of game time later (a routine on the
//      handler: it is dropped if the object is deactivated or destroyed first).
// ExecuteInteraction runs step 4 alone. What a performance does is up to the subclass. Main thread.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/GameCommandType.h"

namespace Tavrel {

class GameCommandReceiver;

class GameCommandHandler : public Engine::Component, public Engine::IDataCheck {
public:
    GameCommandType InteractionType() const { return interactionType; }
    bool IsOneShot() const { return isOneShot; }
    float CoolDown() const { return coolDown; }
    float StartDelay() const { return startDelay; }
    /// True once a command reached it (run state).
    bool IsTriggered() const { return isTriggered; }
    /// Game time the last accepted performance starts at (run state).
    float StartTime() const { return startTime; }
    /// The receiver it registered on (null when its object has none).
    GameCommandReceiver* Receiver() const { return _receiver.Get(); }

    /// Tests and code-built handlers; set before the component wakes.
    void Configure(GameCommandType type, bool oneShot, float coolDownSeconds, float startDelaySeconds);

    /// A command of its type arrived (see above).
    void OnInteraction();
    /// Performs now, or after `startDelay`, whatever the one-shot and cool-down rules say.
    void ExecuteInteraction();
    /// The handler's effect.
    virtual void PerformInteraction() = 0;

    /// Registers on the receiver of its own object. Subclasses that wake call this first.
    void Awake() override;
    /// Takes itself off the receiver.
    void OnDestroy() override;

    /// A handler whose object has no receiver.
    void CheckData(Engine::DataCheck& check) const override;

protected:
    GameCommandHandler() = default;
    /// Copies the designer values; the copy starts untriggered and unregistered.
    GameCommandHandler(const GameCommandHandler& other);

    template <typename T>
    static void ReflectHandler(Engine::TypeBuilder<T>& type) {
        type.Field("interactionType", &GameCommandHandler::interactionType)
            .Field("isOneShot", &GameCommandHandler::isOneShot)
            .Field("coolDown", &GameCommandHandler::coolDown)
            .Range(0.0f, 3600.0f)
            .Field("startDelay", &GameCommandHandler::startDelay)
            .Range(0.0f, 3600.0f);
    }

private:
    Engine::Routine PerformAfter(float seconds);

    GameCommandType interactionType = GameCommandType::None;
    bool isOneShot = false;
    float coolDown = 0.0f;
    float startDelay = 0.0f;
    bool isTriggered = false;
    float startTime = 0.0f;
    Engine::Ref<GameCommandReceiver> _receiver;
};

} // namespace Tavrel
