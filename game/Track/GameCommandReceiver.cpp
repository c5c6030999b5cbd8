/*
 * Keeps a list of handler references per command type and passes each received command to the
 * matching list. Handlers add and remove themselves, and entries whose handler is gone read null,
 * so they are skipped when walking and counting.
 */
#include "game/Track/GameCommandReceiver.h"

#include "game/Track/GameCommandHandler.h"

#include <algorithm>

namespace Tavrel {

void GameCommandReceiver::Register(GameCommandType type, GameCommandHandler& handler) {
    // Indexing creates the list on a type's first registration; the other methods use find, so
    // asking about an unanswered type adds nothing to the map.
    handlers[type].emplace_back(&handler);
}

void GameCommandReceiver::Receive(GameCommandType type) {
    const auto found = handlers.find(type);
    if (found == handlers.end()) {
        return;
    }
    // A handler may change the lists while it runs: walk a copy.
    const std::vector<Engine::Ref<GameCommandHandler>> snapshot = found->second;
    for (const Engine::Ref<GameCommandHandler>& entry : snapshot) {
        // A handler removed during this pass but still alive runs once more, because the copy
        // keeps its entry.
        if (GameCommandHandler* handler = entry.Get()) {
            handler->OnInteraction();
        }
    }
}

void GameCommandReceiver::Remove(GameCommandType type, const GameCommandHandler& handler) {
    const auto found = handlers.find(type);
    if (found == handlers.end()) {
        return;
    }
    std::erase_if(found->second, [&handler](const Engine::Ref<GameCommandHandler>& entry) {
        // Null entries left by destroyed handlers are swept out along the way.
        return entry.Get() == &handler || entry.Get() == nullptr;
    });
}

int GameCommandReceiver::HandlerCount(GameCommandType type) const {
    const auto found = handlers.find(type);
    if (found == handlers.end()) {
        return 0;
    }
    return static_cast<int>(
        std::count_if(found->second.begin(), found->second.end(),
                      [](const Engine::Ref<GameCommandHandler>& entry) { return entry.Get() != nullptr; }));
}

} // namespace Tavrel
