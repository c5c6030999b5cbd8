/*
 * Turns a camera pose into matrices once, in the constructor, and then answers questions about
 * world points from them. Later changes to the camera do not reach an existing value.
 */
#include "game/Camera/CameraProjection.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace Tavrel {
namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// Near and far shape only the depth of a perspective projection, so the screen positions and
// scales given here do not depend on them.
constexpr float NEAR_PLANE = 0.3f;
constexpr float FAR_PLANE = 1000.0f;

} // namespace

CameraProjection::CameraProjection(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                   float fieldOfViewDegrees, const Engine::Vector2& screenSize)
    : _view(Engine::ViewMatrixOf(position, rotation)), _screenSize(screenSize) {
    // A screen without height gets a square aspect instead of a division by zero.
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    _viewProjection = Engine::PerspectiveOf(fieldOfViewDegrees, aspect, NEAR_PLANE, FAR_PLANE) * _view;
    // For a 60 degree view on 1920 pixels this is 960 / 0.577, about 1663, so a unit at depth 10
    // spans about 166 pixels.
    _focalPixels = 0.5f * screenSize.y / std::tan(0.5f * fieldOfViewDegrees * DEGREES_TO_RADIANS);
}

CameraProjection CameraProjection::Of(const Engine::Camera& camera, const Engine::Vector2& screenSize) {
    const Engine::Transform& transform = camera.GetTransform();
    return {transform.GetPosition(), transform.GetRotation(), camera.fieldOfView, screenSize};
}

std::optional<Engine::Vector2> CameraProjection::ToScreen(const Engine::Vector3& world) const {
    const Engine::Vector4 clip = _viewProjection * Engine::Vector4(world, 1.0f);
    if (clip.w <= 1e-6f) {
        return std::nullopt;
    }
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    return Engine::Vector2((x * 0.5f + 0.5f) * _screenSize.x, (y * 0.5f + 0.5f) * _screenSize.y);
}

float CameraProjection::PixelsPerUnitAt(const Engine::Vector3& world) const {
    const Engine::Vector4 eye = _view * Engine::Vector4(world, 1.0f);
    const float depth = std::abs(eye.z); // the view looks along one axis; its sign is the matrix's
    const Engine::Vector4 clip = _viewProjection * Engine::Vector4(world, 1.0f);
    // The absolute depth has lost its sign, so clip.w tells whether the point is in front.
    return clip.w > 1e-6f && depth > 1e-6f ? _focalPixels / depth : 0.0f;
}

} // namespace Tavrel
