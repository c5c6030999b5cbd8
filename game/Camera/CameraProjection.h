#pragma once
// CameraProjection: where world points land on the screen for one camera pose — the view the
// renderer draws (same view and perspective matrices), answered in screen pixels from the bottom
// left, as the interface's rectangles are. Made from a live camera, or from a pose the camera
// has not reached yet (the start panel lays itself out around the camera's start pose).
// A plain value; any thread.
#include "engine/core/MathTypes.h"

#include <optional>

namespace Engine {
class Camera;
}

namespace Tavrel {

class CameraProjection {
public:
    /// An eye at `position` turned by `rotation` (looking along its +Z), with a vertical field of
    /// view of `fieldOfViewDegrees`, drawing into a screen of `screenSize` pixels.
    CameraProjection(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                     float fieldOfViewDegrees, const Engine::Vector2& screenSize);
    /// The camera as it stands now.
    static CameraProjection Of(const Engine::Camera& camera, const Engine::Vector2& screenSize);

    /// Pixels from the bottom left of the screen; nullopt for a point at or behind the eye.
    std::optional<Engine::Vector2> ToScreen(const Engine::Vector3& world) const;
    /// Screen pixels one world unit spans at `world`, across the view (0 at or behind the eye).
    float PixelsPerUnitAt(const Engine::Vector3& world) const;

private:
    Engine::Matrix4x4 _view{1.0f};
    Engine::Matrix4x4 _viewProjection{1.0f};
    Engine::Vector2 _screenSize{0.0f};
    float _focalPixels = 0.0f; // half the screen height over tan(half the field of view)
};

} // namespace Tavrel
