// Labels drawn offscreen with a real GL context: colour and alpha from the label, hidden behind
// the opaque world, one draw call per atlas page. The suite name keeps it in the offscreen CTest
// run (render.offscreen_pixels, under xvfb-run -a); skips when no GL context can be had.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextMesh.h"

#include <gtest/gtest.h>

#include "OffscreenContext.h"

#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr int TEXT_SIZE = 64;

Color TextPixelAt(const Image& image, int x, int yFromTop) {
    return TestSupport::PixelAt(image, x, yFromTop);
}

class RendererOffscreenText : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        platform = TestSupport::OpenOffscreenContext(TEXT_SIZE, TEXT_SIZE, why);
        if (!platform) {
            GTEST_SKIP() << TestSupport::NoContextMessage(why);
        }
        GameObject& eye = world.CreateGameObject("Camera");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        Camera& camera = eye.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // A full block (U+2588) big enough to cover the middle of the picture.
    TextMesh& AddBlock(const Color& colour, float z) {
        GameObject& object = world.CreateGameObject("Label");
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        TextMesh& label = object.AddComponent<TextMesh>();
        label.SetText("\xE2\x96\x88");
        label.SetFontSize(2.0f);
        label.color = colour;
        return label;
    }

    Image Draw(Renderer& renderer) {
        const RenderTarget target(TEXT_SIZE, TEXT_SIZE, 0);
        target.Bind();
        renderer.Render({0, 0, TEXT_SIZE, TEXT_SIZE});
        return target.ReadPixels();
    }

    LogCapture log; // no font asset in this empty database: the built-in faces, one logged line
    AssetDatabase assets;
    FontLibrary fonts{assets};
    std::unique_ptr<SdlPlatform> platform;
    World world;
};

TEST_F(RendererOffscreenText, LabelsBlendTheirColourAndHideBehindTheWorld) {
    TextMesh& label = AddBlock(Color(1.0f, 0.2f, 0.0f, 1.0f), 0.0f);
    Renderer renderer;
    ASSERT_TRUE(renderer.IsReady());

    Color middle = TextPixelAt(Draw(renderer), TEXT_SIZE / 2, TEXT_SIZE / 2);
    EXPECT_NEAR(middle.x, 1.0f, 0.02f);
    EXPECT_NEAR(middle.y, 0.2f, 0.02f);
    EXPECT_EQ(renderer.LastStats().drawCalls, 1); // the clear draws nothing; one page batch

    label.color.w = 0.5f; // over black
    middle = TextPixelAt(Draw(renderer), TEXT_SIZE / 2, TEXT_SIZE / 2);
    EXPECT_NEAR(middle.x, 0.5f, 0.03f);

    // An opaque box between the camera and the label hides it.
    auto material = std::make_shared<Material>();
    material->SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    material->lit = false;
    GameObject& wall = world.CreateGameObject("Wall");
    wall.GetTransform().SetPosition({0.0f, 0.0f, -2.0f});
    wall.AddComponent<MeshFilter>().SetMesh(RenderDemo::MakeBox({1.0f, 1.0f, 0.1f}));
    wall.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    middle = TextPixelAt(Draw(renderer), TEXT_SIZE / 2, TEXT_SIZE / 2);
    EXPECT_NEAR(middle.x, 0.0f, 0.02f);
    EXPECT_NEAR(middle.z, 1.0f, 0.02f);
}

} // namespace
