// Draws a canvas offscreen with a real GL context after an empty scene and checks the picture:
// an image's colour, a rounded corner left clear, a masked child cut at the mask's edge, and a
// half-transparent group blended over the background. Runs under `xvfb-run -a`
// (tests/CMakeLists.txt); skips when no GL context can be had at all.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include "OffscreenContext.h"

#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr int WIDTH = 108;
constexpr int HEIGHT = 192; // a tenth of the reference: 0.1 pixels per canvas unit

Color At(const Image& image, int x, int yFromBottom) {
    return TestSupport::PixelAt(image, x, image.height - 1 - yFromBottom);
}

void ExpectColour(const Color& pixel, const Color& expected, const char* what) {
    EXPECT_NEAR(pixel.x, expected.x, 0.03f) << what;
    EXPECT_NEAR(pixel.y, expected.y, 0.03f) << what;
    EXPECT_NEAR(pixel.z, expected.z, 0.03f) << what;
}

RectTransform& Box(Transform& parent, const Vector2& min, const Vector2& size, const Color& color,
                   float radius = 0.0f) {
    GameObject& object = GameObject::Create("Box");
    object.GetTransform().SetParent(&parent, false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(size);
    UiImage& image = object.AddComponent<UiImage>();
    image.SetColor(color);
    image.cornerRadius = radius;
    return rect;
}

TEST(UiRendererOffscreen, DrawsImagesMasksAndGroupsOverTheScene) {
    std::string why;
    const std::unique_ptr<SdlPlatform> platform = TestSupport::OpenOffscreenContext(WIDTH, HEIGHT, why);
    if (!platform) {
        GTEST_SKIP() << TestSupport::NoContextMessage(why);
    }
    UiScreen::Set({WIDTH, HEIGHT});
    {
        World world;
        GameObject& eye = GameObject::Create("Camera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        Transform& canvas = root.GetTransform();
        Box(canvas, {0.0f, 0.0f}, {500.0f, 500.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 250.0f); // a red circle
        RectTransform& view = Box(canvas, {0.0f, 1000.0f}, {500.0f, 500.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
        view.GetGameObject().AddComponent<Mask>();
        Box(view.GetTransform(), {250.0f, 0.0f}, {600.0f, 500.0f}, {1.0f, 1.0f, 1.0f, 1.0f}); // half outside
        RectTransform& faded = Box(canvas, {600.0f, 0.0f}, {400.0f, 400.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        faded.GetGameObject().AddComponent<CanvasGroup>().alpha = 0.5f;

        Renderer renderer;
        UiRenderer interface;
        interface.Attach(renderer);
        const RenderTarget target(WIDTH, HEIGHT, 1);
        ASSERT_TRUE(renderer.IsReady() && interface.IsReady() && target.IsValid());
        target.Bind();
        renderer.Render({0, 0, WIDTH, HEIGHT});
        const Image picture = target.ReadPixels();

        ExpectColour(At(picture, 25, 25), {1.0f, 0.0f, 0.0f, 1.0f}, "circle centre");
        ExpectColour(At(picture, 1, 1), {0.0f, 0.0f, 1.0f, 1.0f}, "circle's clear corner");
        ExpectColour(At(picture, 10, 125), {0.0f, 1.0f, 0.0f, 1.0f}, "mask's own image");
        ExpectColour(At(picture, 40, 125), {1.0f, 1.0f, 1.0f, 1.0f}, "child inside the mask");
        ExpectColour(At(picture, 70, 125), {0.0f, 0.0f, 1.0f, 1.0f}, "child cut at the mask's edge");
        ExpectColour(At(picture, 80, 20), {0.5f, 0.5f, 1.0f, 1.0f}, "half-transparent group");
        EXPECT_EQ(interface.LastDrawCalls(), 3); // plain colour, the masked run, plain colour again
        EXPECT_EQ(renderer.LastStats().drawCalls, 3);
    }
    UiScreen::Reset();
}

} // namespace
