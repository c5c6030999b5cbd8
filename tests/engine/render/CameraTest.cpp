// The camera's view of the left-handed world, and which camera is the main one.
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

Vector3 ToNdc(const Camera& camera, const Vector3& world) {
    const Vector4 clip = camera.GetProjectionMatrix(1.0f) * camera.GetViewMatrix() * Vector4(world, 1.0f);
    return Vector3(clip) / clip.w;
}

TEST(CameraView, RightIsRightUpIsUpAndNearerIsShallower) {
    World world;
    Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
    EXPECT_GT(ToNdc(camera, {1, 0, 5}).x, 0.0f);
    EXPECT_GT(ToNdc(camera, {0, 1, 5}).y, 0.0f);
    EXPECT_LT(ToNdc(camera, {0, 0, 2}).z, ToNdc(camera, {0, 0, 20}).z);
    // Behind the camera is outside the view.
    const Vector4 behind = camera.GetProjectionMatrix(1.0f) * camera.GetViewMatrix() * Vector4(0, 0, -5, 1);
    EXPECT_LT(behind.w, 0.0f);

    // Turned to look along +X, the world's −Z appears on the right.
    camera.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_GT(ToNdc(camera, {5, 0, -1}).x, 0.0f);
    // Pitched down, a point ahead on the ground appears in the middle.
    camera.GetTransform().SetPosition({0, 5, 0});
    camera.GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
    EXPECT_NEAR(ToNdc(camera, {0, 0, 5}).y, 0.0f, 1e-4f);
}

// The ray through a screen point and the point's screen position agree for a turned, moved
// camera on a tall screen; the middle of the screen is the forward ray.
TEST(CameraScreen, RayThroughAPointsScreenPositionPassesThroughThePoint) {
    World world;
    Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({1, 6, -8});
    camera.GetTransform().SetEulerAngles({30.0f, 10.0f, 0.0f});
    const Vector2 screen(1080.0f, 2400.0f);

    const Ray middle = camera.ScreenPointToRay(screen * 0.5f, screen);
    const Vector3 forward = camera.GetTransform().GetRotation() * VECTOR3_FORWARD;
    EXPECT_NEAR(glm::length(middle.direction - forward), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(middle.origin - Vector3(1, 6, -8)), 0.0f, 1e-5f);

    for (const Vector3& point : {Vector3(3, 0, 10), Vector3(-2, 1, 4), Vector3(0, 8, 30)}) {
        const Vector3 onScreen = camera.WorldToScreenPoint(point, screen);
        EXPECT_GT(onScreen.z, 0.0f);
        const Ray ray = camera.ScreenPointToRay(Vector2(onScreen), screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const float along = glm::length(point - ray.origin);
        EXPECT_NEAR(glm::length(ray.GetPoint(along) - point), 0.0f, 2e-3f);
    }
    // Right of the middle is +X for an unturned camera; a screen of no size gives the forward ray.
    camera.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    EXPECT_GT(camera.ScreenPointToRay({900.0f, 1200.0f}, screen).direction.x, 0.0f);
    EXPECT_EQ(camera.ScreenPointToRay({5.0f, 5.0f}, {0.0f, 0.0f}).direction, VECTOR3_FORWARD);
}

TEST(CameraMain, IsTheEnabledMainCandidateWithTheLowestDepth) {
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& game = world.CreateGameObject("Game").AddComponent<Camera>();
    Camera& ui = world.CreateGameObject("UI").AddComponent<Camera>();
    ui.depth = 10.0f;
    ui.isMain = false;
    ui.clearFlags = CameraClearFlags::Depth;
    EXPECT_EQ(Camera::Main(), &game);
    const std::vector<Camera*> order = Camera::AllByDepth();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &game);
    game.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
