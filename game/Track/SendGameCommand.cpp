/*
 * Gates a command behind a one-shot and a cool-down test, passes it to a receiver and may follow
 * it with a sound. Send marks itself as sent only when a receiver is there, so a failed attempt
 * uses up neither the shot nor the cool-down. CheckData looks ahead of time for a matching handler
 * on the receiver's own object.
 */
#include "game/Track/SendGameCommand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Track/GameCommandHandler.h"
#include "game/Track/GameCommandReceiver.h"

#include <string>
#include <vector>

namespace Tavrel {

void SendGameCommand::Reflect(Engine::TypeBuilder<SendGameCommand>& type) {
    type.Field("interactionType", &SendGameCommand::interactionType)
        .Field("interactiveObject", &SendGameCommand::interactiveObject)
        .Field("oneShot", &SendGameCommand::oneShot)
        .Field("coolDown", &SendGameCommand::coolDown)
        .Range(0.0f, 3600.0f)
        .Field("onSendAudio", &SendGameCommand::onSendAudio)
        .Field("audioDelay", &SendGameCommand::audioDelay)
        .Range(0.0f, 60.0f);
}

// isTriggered, lastSendTime and _warnedNoReceiver are not copied and take their defaults. A new
// designer field must be added to this list by hand, or copies lose its value.
SendGameCommand::SendGameCommand(const SendGameCommand& other)
    : Component(other), interactionType(other.interactionType), interactiveObject(other.interactiveObject),
      oneShot(other.oneShot), coolDown(other.coolDown), onSendAudio(other.onSendAudio),
      audioDelay(other.audioDelay) {}

// Run state stays as it was: a sender that has already sent remains triggered under the new
// settings.
void SendGameCommand::Configure(GameCommandType type, GameCommandReceiver* receiver, bool sendOnce,
                                float coolDownSeconds) {
    interactionType = type;
    interactiveObject = Engine::Ref<GameCommandReceiver>(receiver);
    oneShot = sendOnce;
    coolDown = coolDownSeconds;
}

void SendGameCommand::Send() {
    if (oneShot && isTriggered) {
        return;
    }
    const float now = Engine::Time::CurrentTime();
    // With a cool-down of 1 and a last send at 10, a call at 10.5 is dropped and one at 11 passes.
    if (isTriggered && now - lastSendTime < coolDown) {
        return;
    }
    GameCommandReceiver* receiver = interactiveObject.Get();
    if (receiver == nullptr) {
        if (!_warnedNoReceiver) {
            _warnedNoReceiver = true;
            Engine::Log::Warning("SendGameCommand on '{}': no receiver (interactiveObject is unset or gone), "
                                 "the {} command goes nowhere",
                                 GetGameObject().GetName(), GameCommandTypeName(interactionType));
        }
        return;
    }
    // Marked before Receive, so a handler that calls Send on this sender again meets the one-shot
    // and cool-down tests.
    isTriggered = true;
    lastSendTime = now;
    receiver->Receive(interactionType);
    if (Engine::AudioSource* audio = onSendAudio.Get()) {
        audio->PlayDelayed(audioDelay);
    }
}

void SendGameCommand::CheckData(Engine::DataCheck& check) const {
    const GameCommandReceiver* receiver = interactiveObject.Get();
    if (receiver == nullptr) {
        check.Warning("interactiveObject", "a GameCommandReceiver", "none");
        return;
    }
    // The handlers register when they wake; before that they are found on the receiver's object.
    std::vector<GameCommandHandler*> handlers;
    receiver->GetGameObject().GetComponents(handlers);
    // The first match settles it; an empty list falls through to the warning.
    for (const GameCommandHandler* handler : handlers) {
        if (handler->InteractionType() == interactionType) {
            return;
        }
    }
    check.Warning("interactionType",
                  "a handler for " + std::string(GameCommandTypeName(interactionType)) + " on '" +
                      receiver->GetGameObject().GetName() + "'",
                  "none");
}

} // namespace Tavrel
