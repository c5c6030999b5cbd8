#pragma once
// Light: the scene's one directional light (the sun), shining along its transform's +Z. With
// more than one enabled, the first enabled one lights the scene. The planar shadows fall along
// the same direction. Ambient light comes from RenderSettings. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other);
    Light& operator=(const Light&) = delete;
    ~Light() override;

    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    /// Multiplies `color`; 0 turns the sun off.
    float intensity = 1.0f;

    /// World direction the light travels (unit length).
    Vector3 GetDirection() const;

    /// The light of the scene, or null.
    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Light>& type);

private:
    bool _listed = false;
};

} // namespace Engine
