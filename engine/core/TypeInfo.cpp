/*
 * Finds a type's fields and methods by name, and uses the field records to fill an object from
 * JSON or remap its references. Reading is driven by the JSON members rather than the field list,
 * so a field absent from the JSON keeps the value the object already had. Components are made and
 * copied through the functions that registration installs.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/ReadContext.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

// Linear search where the first match wins. The pointer refers into `_fields`, so adding a field
// later may invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    auto found = std::find_if(_fields.begin(), _fields.end(),
                              [&](const FieldInfo& field) { return field.name == name; });
    return found == _fields.end() ? nullptr : &*found;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    auto found = std::find_if(_methods.begin(), _methods.end(),
                              [&](const MethodInfo& method) { return method.name == name; });
    return found == _methods.end() ? nullptr : &*found;
}

void TypeInfo::ReadFields(void* self, const nlohmann::json& object, ReadContext& context,
                          std::initializer_list<std::string_view> reserved) const {
    if (!object.is_object()) {
        context.Expected("an object", object);
        return;
    }
    for (const auto& [key, value] : object.items()) {
        if (key == "$comment" || std::find(reserved.begin(), reserved.end(), key) != reserved.end()) {
            continue;
        }
        ReadScope scope(context, key);
        const FieldInfo* field = FindField(key);
        if (field == nullptr) {
            // Lists the valid names for the message: fields `_speed` and `_range` give "_speed,
            // _range".
            std::string known;
            for (const FieldInfo& candidate : _fields) {
                known += known.empty() ? "" : ", ";
                known += candidate.name;
            }
            const std::string owner = _name.empty() ? std::string("this record") : "'" + _name + "'";
            context.Error("expected a field of " + owner +
                          (known.empty() ? " (it has none)" : " (" + known + ")") +
                          ", found unknown field \"" + key + "\"");
            // One unknown key does not stop the remaining members from being read.
            continue;
        }
        field->read(self, value, field->limits, context);
    }
}

void TypeInfo::Remap(void* self, const RemapContext& context) const {
    for (const FieldInfo& field : _fields) {
        if (field.remap) {
            field.remap(self, context);
        }
    }
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    if (!_isComponent || !_create) {
        return nullptr;
    }
    // A void pointer carries no base adjustment, so `_create` must return exactly a `Component*`.
    return std::unique_ptr<Component>(static_cast<Component*>(_create()));
}

std::unique_ptr<Component> TypeInfo::CloneComponent(const Component& original) const {
    if (!_isComponent || !_clone) {
        return nullptr;
    }
    // `_clone` downcasts unchecked: `original` must be of the described type, and a further
    // derived object would be sliced.
    return std::unique_ptr<Component>(static_cast<Component*>(_clone(&original)));
}

} // namespace Engine
