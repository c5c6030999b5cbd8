/*
 * Turns commands passed on by a receiver into performances, at once or after a delay. Awake
 * registers the handler, OnInteraction applies the one-shot and cool-down rules, and
 * ExecuteInteraction chooses between a direct call and a routine. The command type is the key for
 * both registering and removing, so it has to stay the same from Awake to OnDestroy.
 */
#include "game/Track/GameCommandHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Track/GameCommandReceiver.h"

namespace Tavrel {

// Run state left out of this list takes its in-class defaults. A new designer field must be added
// here by hand, or copies lose its value.
GameCommandHandler::GameCommandHandler(const GameCommandHandler& other)
    : Component(other), interactionType(other.interactionType), isOneShot(other.isOneShot),
      coolDown(other.coolDown), startDelay(other.startDelay) {}

void GameCommandHandler::Configure(GameCommandType type, bool oneShot, float coolDownSeconds,
                                   float startDelaySeconds) {
    interactionType = type;
    isOneShot = oneShot;
    coolDown = coolDownSeconds;
    startDelay = startDelaySeconds;
}

void GameCommandHandler::Awake() {
    GameCommandReceiver* receiver = GetComponent<GameCommandReceiver>();
    if (receiver == nullptr) {
        Engine::Log::Warning("GameCommandHandler on '{}': its object has no GameCommandReceiver, so it "
                             "answers no command (interactionType {})",
                             GetGameObject().GetName(), GameCommandTypeName(interactionType));
        return;
    }
    _receiver = Engine::Ref<GameCommandReceiver>(receiver);
    receiver->Register(interactionType, *this);
}

void GameCommandHandler::OnDestroy() {
    if (GameCommandReceiver* receiver = _receiver.Get()) {
        receiver->Remove(interactionType, *this);
    }
}

void GameCommandHandler::OnInteraction() {
    if (isOneShot && isTriggered) {
        return;
    }
    // Read before the flag is set: startTime is still 0 at the first command, so with a cool-down
    // of 5 a first command at time 3 would otherwise be refused (3 <= 0 + 5).
    const bool performedBefore = isTriggered;
    isTriggered = true;
    if (coolDown > 0.0f) {
        const float now = Engine::Time::CurrentTime();
        // Example: coolDown 2 and startDelay 1, accepted at time 10, give startTime 11; commands
        // are then refused up to and including 13. A refused command leaves startTime alone, so
        // repeated commands don't prolong the wait.
        if (performedBefore && now <= startTime + coolDown) {
            return;
        }
        startTime = now + startDelay;
    }
    ExecuteInteraction();
}

void GameCommandHandler::ExecuteInteraction() {
    if (startDelay <= 0.0f) {
        PerformInteraction();
        return;
    }
    // Each call starts a routine of its own, so without a cool-down two commands inside the delay
    // lead to two performances.
    StartRoutine(PerformAfter(startDelay));
}

Engine::Routine GameCommandHandler::PerformAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    PerformInteraction();
}

void GameCommandHandler::CheckData(Engine::DataCheck& check) const {
    if (GetComponent<GameCommandReceiver>() == nullptr) {
        check.Warning("interactionType", "a GameCommandReceiver on the handler's own object", "none");
    }
}

} // namespace Tavrel
