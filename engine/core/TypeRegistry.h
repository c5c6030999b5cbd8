#pragma once
// TypeRegistry: the reflected types that data may name — components, steps of designer scripts,
// data assets — by their data name ("Hammer") and by C++ type.
//
// Each module registers its types once at start-up (RegisterCoreTypes, RegisterGameTypes, ...);
// registering a type again under the same name is a no-op, under another name an error.
// A registered type can be made from nothing and copied, which is how templates are instantiated
// without reading any JSON. Main thread only.
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Engine {

class Component;

class TypeRegistry {
public:
    /// Registers T under `name`, made and copied as `Base` (Component for components).
    template <typename T, typename Base>
    static const TypeInfo& Register(std::string_view name) {
        static_assert(std::is_base_of_v<Base, T>, "T must derive from its registered base");
        static_assert(std::is_default_constructible_v<T>, "registered types need a default constructor");
        static_assert(std::is_copy_constructible_v<T>,
                      "registered types are copied by Instantiate: give T a copy constructor");
        TypeInfo& info = TypeInfo::Mutable<T>();
        if (!info._name.empty()) {
            if (info._name != name) {
                Log::Error("Type '{}' is registered already as '{}'", name, info._name);
            }
            return info;
        }
        info._name = std::string(name);
        info._baseType = typeid(Base);
        info._create = []() -> void* { return static_cast<Base*>(new T()); };
        info._clone = [](const void* base) -> void* {
            return static_cast<Base*>(new T(static_cast<const T&>(*static_cast<const Base*>(base))));
        };
        info._selfFromBase = [](void* base) -> void* { return static_cast<T*>(static_cast<Base*>(base)); };
        if constexpr (std::is_base_of_v<Component, T>) {
            info._isComponent = [](const Component& component) {
                return dynamic_cast<const T*>(&component) != nullptr;
            };
        }
        Add(info);
        return info;
    }
    template <typename T>
    static const TypeInfo& RegisterComponent(std::string_view name) {
        return Register<T, Component>(name);
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    /// A type registered under `name` with the given base, or null.
    static const TypeInfo* FindDerived(std::string_view name, std::type_index base);
    /// Every registered type, in registration order.
    static std::vector<const TypeInfo*> All();

private:
    static void Add(const TypeInfo& info);
};

} // namespace Engine
