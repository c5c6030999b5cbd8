#pragma once
// GameCommandReceiver: the end of the command relay on a track object. Handlers on the same object
// (GameCommandHandler) register themselves for the command type they answer when they wake;
// Receive(type) runs the handlers of that type in registration order, and a type nobody answers
// does nothing. Receive walks a copy of the type's list taken when it starts, so a handler may
// register or remove handlers (itself included) while it runs: those changes count from the next
// command on. A handler destroyed during the pass is skipped. The registrations are run state: a
// copy made by Instantiate starts with none (its own handlers register as they wake). Main thread.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Track/GameCommandType.h"

#include <map>
#include <vector>

namespace Tavrel {

class GameCommandHandler;

class GameCommandReceiver final : public Engine::Component {
public:
    GameCommandReceiver() = default;
    GameCommandReceiver(const GameCommandReceiver& other) : Component(other) {}

    /// Appends `handler` to the list of `type` (a handler registered twice runs twice).
    void Register(GameCommandType type, GameCommandHandler& handler);
    /// Runs OnInteraction of every handler of `type`, in registration order.
    void Receive(GameCommandType type);
    /// Takes every entry of `handler` off the list of `type`.
    void Remove(GameCommandType type, const GameCommandHandler& handler);
    /// Live handlers registered for `type`.
    int HandlerCount(GameCommandType type) const;

    static void Reflect(Engine::TypeBuilder<GameCommandReceiver>& /*type*/) {}

private:
    std::map<GameCommandType, std::vector<Engine::Ref<GameCommandHandler>>> handlers;
};

} // namespace Tavrel
