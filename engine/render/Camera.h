#pragma once
// Camera: a perspective view of the world drawn into the screen (or the screenshot target).
// Cameras draw in order of `depth` (lower first): the game camera clears and draws the world,
// an interface camera above it clears depth only. `Camera::Main()` is the enabled camera marked
// `isMain` with the lowest depth (the game's camera), or null.
//
// View conventions: the camera looks along its transform's +Z with +Y up, and the world's +X
// appears to the right. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace Engine {

/// A half-line from `origin` along `direction` (unit length).
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    /// The point `distance` along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags {
    /// The RenderSettings sky gradient (or its background colour when the gradient is off).
    Skybox,
    /// `backgroundColor`.
    SolidColor,
    /// Keep the colour, clear depth (an interface camera over the game camera).
    Depth,
    /// Clear nothing.
    Nothing,
};

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& other);
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 200.0f;
    /// Draw order among cameras, lower first.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Candidate for Camera::Main().
    bool isMain = true;
    /// Draws the world's mesh renderers (false for a camera that draws only the interface).
    bool drawsWorld = true;

    Matrix4x4 GetViewMatrix() const;
    Matrix4x4 GetProjectionMatrix(float aspect) const;

    /// The ray from the camera's position through `screenPoint` (pixels, bottom-left origin) of a
    /// screen `screenSize` pixels large. A screen of no size gives the camera's forward ray.
    Ray ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const;
    /// Where `worldPoint` appears on that screen: x, y in pixels (bottom-left origin), z its depth
    /// along the camera's forward axis (negative behind the camera, where x and y mean nothing).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const;

    static Camera* Main();
    /// Enabled cameras on active objects, sorted by depth.
    static std::vector<Camera*> AllByDepth();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& type);

private:
    bool _listed = false;
};

/// The view matrix of an eye at `position` turned by `rotation` (looking along its +Z).
Matrix4x4 ViewMatrixOf(const Vector3& position, const Quaternion& rotation);
/// Perspective projection for the engine's view space (+Z into the screen), OpenGL depth range.
Matrix4x4 PerspectiveOf(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

} // namespace Engine

VORNLY_ENUM_NAMES(Engine::CameraClearFlags, {"Skybox", Engine::CameraClearFlags::Skybox},
                  {"SolidColor", Engine::CameraClearFlags::SolidColor},
                  {"Depth", Engine::CameraClearFlags::Depth}, {"Nothing", Engine::CameraClearFlags::Nothing});
