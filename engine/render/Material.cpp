/*
 * Stores named colours and floats in two lists searched from the front. Names are matched exactly,
 * and a setter overwrites an existing entry before it considers adding one, which keeps names
 * unique within a list, though a colour and a float may share one.
 */
#include "engine/render/Material.h"

namespace Engine {

Color Material::GetColor(std::string_view name) const {
    for (const ColorProperty& property : _colors) {
        if (property.name == name) {
            return property.value;
        }
    }
    return Color(1.0f);
}

void Material::SetColor(std::string_view name, const Color& color) {
    for (ColorProperty& property : _colors) {
        if (property.name == name) {
            property.value = color;
            return;
        }
    }
    _colors.push_back({std::string(name), color});
}

float Material::GetFloat(std::string_view name) const {
    for (const FloatProperty& property : _floats) {
        if (property.name == name) {
            return property.value;
        }
    }
    return 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    for (FloatProperty& property : _floats) {
        if (property.name == name) {
            property.value = value;
            return;
        }
    }
    _floats.push_back({std::string(name), value});
}

bool Material::HasProperty(std::string_view name) const {
    for (const ColorProperty& property : _colors) {
        if (property.name == name) {
            return true;
        }
    }
    for (const FloatProperty& property : _floats) {
        if (property.name == name) {
            return true;
        }
    }
    // The texture lives outside both lists, so its name is answered here, true even while no
    // texture is set.
    return name == "_MainTex";
}

} // namespace Engine
