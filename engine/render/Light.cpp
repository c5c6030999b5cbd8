/*
 * Keeps one list of the enabled lights, shared by all instances, from which Main picks the scene's
 * light. OnEnable appends and OnDisable removes, so the front entry is the one enabled longest;
 * the destructor takes out a light that is still listed, or Main could return a dangling pointer.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}

} // namespace

// _listed is not copied: the copy is absent from the list until its own OnEnable.
Light::Light(const Light& other) : Component(other), color(other.color), intensity(other.intensity) {}

Light::~Light() {
    if (_listed) {
        OnDisable();
    }
}

Vector3 Light::GetDirection() const {
    return glm::normalize(GetTransform().GetRotation() * VECTOR3_FORWARD);
}

Light* Light::Main() {
    const std::vector<Light*>& lights = EnabledLights();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    EnabledLights().push_back(this);
    _listed = true;
}

void Light::OnDisable() {
    std::vector<Light*>& lights = EnabledLights();
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
    _listed = false;
}

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
}

} // namespace Engine
