#pragma once
// Callback<Args...>: the one multicast callback list of the engine and the game.
//
// A listener is a handler bound to a target object. Two listeners are equal when they name the
// same target and the same handler, even if built separately, so a component can subscribe and
// unsubscribe with freshly built listeners. The list may hold a listener more than once.
//
// Invoke calls the listeners in subscription order over the list as it stood when the call began:
// listeners added or removed by a handler take effect from the next call. A listener whose target
// was destroyed (before or during the call) is skipped. Main thread only.
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <typename... Args>
class Listener {
public:
    /// A member function of a live object: Listener<int>::Of<&Coins::OnChanged>(this).
    template <auto Method, typename Target>
    static Listener Of(Target* target) {
        Listener listener;
        listener._target = Ref<Object>(static_cast<Object*>(target));
        listener._hasTarget = true;
        listener._handlerId = &HandlerTag<Method>::id;
        listener._member = [](Object* object, Args... args) {
            (static_cast<Target*>(object)->*Method)(std::forward<Args>(args)...);
        };
        return listener;
    }

    /// A free function; equal to another listener of the same function.
    template <auto Function>
    static Listener Of() {
        Listener listener;
        listener._handlerId = &HandlerTag<Function>::id;
        listener._function = [](Args... args) { Function(std::forward<Args>(args)...); };
        return listener;
    }

    /// Any callable, identified by the caller's tag (an address the caller owns) and an optional
    /// target whose death silences it. Equal to another listener with the same target and tag.
    static Listener Tagged(Ref<Object> target, const void* tag, std::function<void(Args...)> function) {
        Listener listener;
        listener._target = target;
        listener._hasTarget = static_cast<bool>(target);
        listener._handlerId = tag;
        listener._function = std::move(function);
        return listener;
    }

    bool operator==(const Listener& other) const {
        return _handlerId == other._handlerId && _hasTarget == other._hasTarget && _target == other._target;
    }

    /// False when its target was destroyed.
    bool IsAlive() const { return !_hasTarget || static_cast<bool>(_target); }

    void Call(Args... args) const {
        if (_member != nullptr) {
            Object* object = _target.Get();
            if (object != nullptr) {
                _member(object, std::forward<Args>(args)...);
            }
        } else if (IsAlive() && _function) {
            _function(std::forward<Args>(args)...);
        }
    }

private:
    template <auto>
    struct HandlerTag {
        static inline const char id = 0;
    };

    Ref<Object> _target;
    bool _hasTarget = false;
    const void* _handlerId = nullptr;
    void (*_member)(Object*, Args...) = nullptr;
    std::function<void(Args...)> _function;
};

template <typename... Args>
class Callback {
public:
    using ListenerType = Listener<Args...>;

    /// Appends a listener (no duplicate check).
    void Add(ListenerType listener) {
        auto next = std::make_shared<std::vector<ListenerType>>();
        if (_listeners) {
            next->reserve(_listeners->size() + 1);
            for (const ListenerType& existing : *_listeners) {
                if (existing.IsAlive()) {
                    next->push_back(existing);
                }
            }
        }
        next->push_back(std::move(listener));
        _listeners = std::move(next);
    }

    /// Removes every entry equal to the listener; nothing happens when there is none.
    void Remove(const ListenerType& listener) {
        if (!_listeners) {
            return;
        }
        auto next = std::make_shared<std::vector<ListenerType>>();
        next->reserve(_listeners->size());
        for (const ListenerType& existing : *_listeners) {
            if (!(existing == listener) && existing.IsAlive()) {
                next->push_back(existing);
            }
        }
        _listeners = std::move(next);
    }

    void Clear() { _listeners.reset(); }

    /// Calls every live listener of the list as it stands now.
    void Invoke(Args... args) const {
        // Holding the snapshot keeps it alive even if a handler replaces the list.
        const std::shared_ptr<const std::vector<ListenerType>> snapshot = _listeners;
        if (!snapshot) {
            return;
        }
        for (const ListenerType& listener : *snapshot) {
            listener.Call(args...);
        }
    }

    /// Listeners whose targets are still alive.
    int Count() const {
        int count = 0;
        if (_listeners) {
            for (const ListenerType& listener : *_listeners) {
                count += listener.IsAlive() ? 1 : 0;
            }
        }
        return count;
    }
    bool IsEmpty() const { return Count() == 0; }

private:
    std::shared_ptr<const std::vector<ListenerType>> _listeners;
};

} // namespace Engine
