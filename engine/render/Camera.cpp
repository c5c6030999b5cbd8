/*
 * Turns a camera's transform and lens fields into view and projection matrices, and uses both to
 * map between screen pixels and world space. Enabled cameras are also kept in one shared list,
 * which OnEnable and OnDisable maintain and which Main and AllByDepth read. The list holds raw
 * pointers, so a camera has to leave it before its memory goes.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

// Non-owning, in the order the cameras were enabled; that order settles ties in depth.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

// `_listed` is left out on purpose: a copy is not in the list until its own OnEnable runs, even
// when the source is enabled.
Camera::Camera(const Camera& other)
    : Component(other), fieldOfView(other.fieldOfView), nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane), depth(other.depth), clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor), isMain(other.isMain), drawsWorld(other.drawsWorld) {}

Camera::~Camera() {
    // Covers a camera destroyed while still enabled, which would otherwise leave a dangling
    // pointer in the list.
    if (_listed) {
        OnDisable();
    }
}

Matrix4x4 ViewMatrixOf(const Vector3& position, const Quaternion& rotation) {
    const Vector3 forward = rotation * VECTOR3_FORWARD;
    const Vector3 up = rotation * VECTOR3_UP;
    // Left-handed look-at: view space keeps +X right, +Y up, +Z forward.
    return glm::lookAtLH(position, position + forward, up);
}

Matrix4x4 PerspectiveOf(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
}

Matrix4x4 Camera::GetViewMatrix() const {
    const Transform& transform = GetTransform();
    return ViewMatrixOf(transform.GetPosition(), transform.GetRotation());
}

Matrix4x4 Camera::GetProjectionMatrix(float aspect) const {
    return PerspectiveOf(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint, const Vector2& screenSize) const {
    const Transform& transform = GetTransform();
    Ray ray{transform.GetPosition(), transform.GetForward()};
    // Written as a negated test so that NaN sizes are caught along with zero and negative ones.
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) {
        return ray;
    }
    // Unproject the point on the far plane; the eye is the ray's origin (a perspective view).
    const Matrix4x4 inverse =
        glm::inverse(GetProjectionMatrix(screenSize.x / screenSize.y) * GetViewMatrix());
    // Maps pixels to -1..1 on both axes: on a 540 x 960 screen, (405, 240) gives (0.5, -0.5).
    const Vector2 ndc = screenPoint / screenSize * 2.0f - Vector2(1.0f);
    const Vector4 far = inverse * Vector4(ndc.x, ndc.y, 1.0f, 1.0f);
    if (far.w == 0.0f) {
        return ray;
    }
    const Vector3 direction = Vector3(far) / far.w - ray.origin;
    const float length = glm::length(direction);
    if (length > 0.0f && std::isfinite(length)) {
        ray.direction = direction / length;
    }
    return ray;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const {
    const Transform& transform = GetTransform();
    const float depth = glm::dot(worldPoint - transform.GetPosition(), transform.GetForward());
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) {
        return Vector3(0.0f, 0.0f, depth);
    }
    const Vector4 clip =
        GetProjectionMatrix(screenSize.x / screenSize.y) * GetViewMatrix() * Vector4(worldPoint, 1.0f);
    // With this projection w is the depth in view space, so it is zero for a point level with the
    // eye, where the divide has no answer.
    if (clip.w == 0.0f) {
        return Vector3(0.0f, 0.0f, depth);
    }
    const Vector2 ndc = Vector2(clip) / clip.w;
    return Vector3((ndc + Vector2(1.0f)) * 0.5f * screenSize, depth);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : EnabledCameras()) {
        // The strict comparison keeps the camera enabled first when two main cameras share the
        // lowest depth.
        if (camera->isMain && (best == nullptr || camera->depth < best->depth)) {
            best = camera;
        }
    }
    return best;
}

std::vector<Camera*> Camera::AllByDepth() {
    std::vector<Camera*> cameras = EnabledCameras();
    // Sorts a copy, leaving the shared list in enabling order; stable, so cameras of equal depth
    // keep that order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
    _listed = true;
}

void Camera::OnDisable() {
    std::vector<Camera*>& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
    _listed = false;
}

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("depth", &Camera::depth);
    type.Field("clearFlags", &Camera::clearFlags);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("isMain", &Camera::isMain);
    type.Field("drawsWorld", &Camera::drawsWorld);
}

} // namespace Engine
