#pragma once
// Ref<T>: a generation-checked handle to an Object (or to an interface one implements).
//
// Hold a Ref for anything that may be destroyed before you use it again; it reads as null from
// the moment its target is destroyed. Cheap to copy (a pointer and two integers), no ownership.
// Raw pointers taken from Get() are valid only within the current call.
#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace Engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    Ref(T& target) { Assign(&target); }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Assign(other.Get()); }

    /// The target, or nullptr once it was destroyed.
    T* Get() const {
        return _target != nullptr && Object::IsHandleAlive(_index, _generation) ? _target : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    /// The same target seen as another type (dynamic test); null when it is not one.
    template <typename U>
    Ref<U> As() const {
        T* target = Get();
        if constexpr (std::is_base_of_v<U, T>) {
            return Ref<U>(static_cast<U*>(target));
        } else {
            return Ref<U>(dynamic_cast<U*>(target));
        }
    }

    /// Refs are equal when they were made for the same object, alive or not (so a Ref to a
    /// destroyed object still equals another Ref made for it, but not an empty Ref); `== nullptr`
    /// instead asks whether the target is gone or was never set.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return _index == other.RawIndex() && _generation == other.RawGeneration();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    uint32_t RawIndex() const { return _index; }
    uint32_t RawGeneration() const { return _generation; }

private:
    void Assign(T* target) {
        if (target == nullptr) {
            return;
        }
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (object == nullptr || !object->IsAlive()) {
            return;
        }
        _target = target;
        _index = object->HandleIndex();
        _generation = object->HandleGeneration();
    }

    T* _target = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

} // namespace Engine

template <typename T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const noexcept {
        return std::hash<uint64_t>()((uint64_t(ref.RawIndex()) << 32) | ref.RawGeneration());
    }
};
