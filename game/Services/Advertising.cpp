/*
 * Carries ad notifications from the posting thread to the main thread and keeps the registered
 * facade. Posting appends to a mutex-guarded queue and reading takes from its front, so entries
 * leave in order of arrival. The queue belongs to no facade, so waiting entries outlive a
 * destroyed one.
 */
#include "game/Services/Advertising.h"

#include "engine/core/GameObject.h"

#include <deque>
#include <mutex>

namespace Modules::Mediation {
namespace {

// The queue lives as long as the program: SDK threads may still post while scenes change.
struct CallbackQueue {
    std::mutex mutex;
    std::deque<CallbackTypes> entries;
};

// Built on first use; C++ makes that initialisation thread-safe, whichever thread calls first.
CallbackQueue& Queue() {
    static CallbackQueue queue;
    return queue;
}

} // namespace

Engine::Ref<Advertising> Advertising::_instance;

Advertising* Advertising::Instance() {
    return _instance.Get();
}

void Advertising::Awake() {
    DontDestroyOnLoad(&GetGameObject());
    if (_instance) {
        Destroy(&GetGameObject());
        return;
    }
    _instance = Engine::Ref<Advertising>(this);
}

void Advertising::EnqueueCallback(CallbackTypes type) {
    CallbackQueue& queue = Queue();
    const std::lock_guard lock(queue.mutex);
    queue.entries.push_back(type);
}

std::optional<CallbackTypes> Advertising::TryDequeueCallback() {
    CallbackQueue& queue = Queue();
    const std::lock_guard lock(queue.mutex);
    if (queue.entries.empty()) {
        return std::nullopt;
    }
    const CallbackTypes type = queue.entries.front();
    queue.entries.pop_front();
    return type;
}

} // namespace Modules::Mediation
