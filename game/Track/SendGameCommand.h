#pragma once
// SendGameCommand: the start of the command relay. Send() hands its command (`interactionType`)
// to a receiver (`interactiveObject`, a GameCommandReceiver anywhere in the same template or
// scene), which runs the handlers registered for it:
//   1. a one-shot sender (`oneShot`) that sent already does nothing;
//   2. a send within `coolDown` seconds of game time after the last one does nothing. The first
//      send always passes: there is no earlier send to count from (a fresh sender has never sent,
//      whatever the game clock reads);
//   3. it is marked triggered and remembers the time;
//   4. the receiver runs the command;
//   5. `onSendAudio`, if set, plays after `audioDelay` seconds.
// A sender without a receiver logs once, naming its object and field, and does nothing (it stays
// fresh). The send time and the triggered mark are run state, not data: a copy starts fresh.
// Main thread.
#include "engine/assets/IDataCheck.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/GameCommandType.h"

namespace Tavrel {

class GameCommandReceiver;

class SendGameCommand final : public Engine::Component, public Engine::IDataCheck {
public:
    SendGameCommand() = default;
    /// Copies the designer values; the copy has never sent.
    SendGameCommand(const SendGameCommand& other);

    /// Sends the command (see above).
    void Send();

    GameCommandType InteractionType() const { return interactionType; }
    GameCommandReceiver* InteractiveObject() const { return interactiveObject.Get(); }
    bool OneShot() const { return oneShot; }
    float CoolDown() const { return coolDown; }
    /// Run state: has sent at least once, and the game time of the last send.
    bool IsTriggered() const { return isTriggered; }
    float LastSendTime() const { return lastSendTime; }

    /// Tests and code-built senders.
    void Configure(GameCommandType type, GameCommandReceiver* receiver, bool sendOnce, float coolDownSeconds);

    /// No receiver, or a receiver whose object has no handler for the command.
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<SendGameCommand>& type);

private:
    GameCommandType interactionType = GameCommandType::None;
    Engine::Ref<GameCommandReceiver> interactiveObject;
    bool oneShot = false;
    float coolDown = 1.0f;
    Engine::Ref<Engine::AudioSource> onSendAudio;
    float audioDelay = 0.0f;
    float lastSendTime = 0.0f;
    bool isTriggered = false;
    bool _warnedNoReceiver = false;
};

} // namespace Tavrel
