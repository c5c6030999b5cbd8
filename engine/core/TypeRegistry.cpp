/*
 * Indexes type descriptions by data name and by C++ type, and keeps them in registration order. It
 * stores pointers, which stay valid because TypeInfo::Mutable never frees what it builds.
 */
#include "engine/core/TypeRegistry.h"

#include <unordered_map>

namespace Engine {
namespace {

struct Registry {
    std::vector<const TypeInfo*> ordered;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Constructed on first call, so it is ready however early a registration runs.
Registry& Types() {
    static Registry registry;
    return registry;
}

} // namespace

void TypeRegistry::Add(const TypeInfo& info) {
    Registry& registry = Types();
    // The name is claimed first: on a clash the earlier type stays and the other two indexes
    // remain untouched.
    auto [it, added] = registry.byName.emplace(info.Name(), &info);
    if (!added) {
        Log::Error("Two types are registered as '{}'", info.Name());
        return;
    }
    registry.byType[info.Type()] = &info;
    registry.ordered.push_back(&info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& registry = Types();
    auto found = registry.byName.find(std::string(name));
    return found == registry.byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    const Registry& registry = Types();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::FindDerived(std::string_view name, std::type_index base) {
    const TypeInfo* info = Find(name);
    // Compares with the exact base given at registration; a more distant ancestor doesn't match.
    return info != nullptr && info->BaseType() == base ? info : nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    return Types().ordered;
}

} // namespace Engine
