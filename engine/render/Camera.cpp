/*
 * Keeps one list of the enabled cameras and derives their view and projection matrices. OnEnable
 * and OnDisable maintain the list; Main picks from it and AllByDepth sorts a copy of it. The list
 * holds plain pointers, so a camera has to leave it before it is destroyed.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

// _listed stays false in the copy, which joins the list only through its own OnEnable. A new field
// must be added here too, or copies fall back to its default.
Camera::Camera(const Camera& other)
    : Component(other), fieldOfView(other.fieldOfView), nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane), depth(other.depth), clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor), isMain(other.isMain), drawsWorld(other.drawsWorld) {}

Camera::~Camera() {
    // A camera destroyed while still enabled would leave a dangling pointer in the list.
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
    // Near maps to depth -1 and far to +1; aspect is width over height.
    return glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
}

Matrix4x4 Camera::GetViewMatrix() const {
    const Transform& transform = GetTransform();
    return ViewMatrixOf(transform.GetPosition(), transform.GetRotation());
}

Matrix4x4 Camera::GetProjectionMatrix(float aspect) const {
    return PerspectiveOf(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : EnabledCameras()) {
        // The strict comparison keeps the camera that was enabled first when depths tie.
        if (camera->isMain && (best == nullptr || camera->depth < best->depth)) {
            best = camera;
        }
    }
    return best;
}

std::vector<Camera*> Camera::AllByDepth() {
    // Works on a copy, so the list itself stays in enable order, which the stable sort uses to
    // break ties.
    std::vector<Camera*> cameras = EnabledCameras();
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
