/*
 * Feeds mouse positions and button states frame by frame and checks how far the dragged node
 * moves. Each input change is followed by a frame, since the component reacts only when one runs.
 */
#include "game/Camera/DragMoverCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace Tavrel {
namespace {

class DragMoverCameraTest : public TestSupport::WorldFixture {};

TEST_F(DragMoverCameraTest, TheNodeMovesAgainstTheDragOnlyWhileThePointerIsHeld) {
    Engine::Input::Reset();
    Engine::GameObject& view = Engine::GameObject::Create("View");
    view.AddComponent<DragMoverCamera>(); // moves its own node, 0.01 units per pixel
    RunFrames(1);

    Engine::Input::FeedMousePosition({100.0f, 300.0f});
    Engine::Input::FeedMouseButton(0, true);
    RunFrames(1);
    EXPECT_EQ(view.GetTransform().GetPosition(), Engine::Vector3(0.0f)) << "the press itself moves nothing";

    Engine::Input::FeedMousePosition({60.0f, 320.0f}); // 40 px left, 20 px up
    // At 0.01 units per pixel, -40 px across becomes +0.4 in x and +20 px up becomes -0.2 in z;
    // height stays untouched.
    RunFrames(1);
    EXPECT_NEAR(view.GetTransform().GetPosition().x, 0.4f, 1e-5f);
    EXPECT_NEAR(view.GetTransform().GetPosition().z, -0.2f, 1e-5f);
    EXPECT_EQ(view.GetTransform().GetPosition().y, 0.0f);

    Engine::Input::FeedMouseButton(0, false);
    // The release gets its own frame before the pointer jumps. Were the drag still active, the 60
    // px move left would bring x to 1.0.
    RunFrames(1);
    Engine::Input::FeedMousePosition({0.0f, 0.0f});
    RunFrames(2);
    EXPECT_NEAR(view.GetTransform().GetPosition().x, 0.4f, 1e-5f) << "released: no more motion";
}

} // namespace
} // namespace Tavrel
