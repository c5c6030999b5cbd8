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
