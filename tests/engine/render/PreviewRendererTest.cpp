// Mesh previews drawn offscreen with a real GL context: one drawing per (mesh, material, size),
// a framed, lit figure on a transparent background that ignores the world's scene, and the
// framebuffer bound before left bound. The GL tests run under `xvfb-run -a` (tests/CMakeLists.txt)
// and skip when no GL context can be had at all; the fallback without GL needs none.
#include "engine/render/PreviewRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "OffscreenContext.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine;

// Channels are held as ints on the 0 to 255 scale, the scale of the thresholds in the tests below.
struct Rgba {
    int r, g, b, a;
};

// Pixels lie row by row from the top, four values each: in a picture 96 wide, (2, 1) starts at (96
// + 2) * 4 = 392. Nothing checks the range, so x and y must lie inside the image.
Rgba PreviewPixelAt(const Image& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Makes a new Material on each call, so a test that wants the same material twice has to keep the
// pointer and pass it again.
std::shared_ptr<Material> Plain(const Color& colour) {
    auto material = std::make_shared<Material>();
    material->SetColor(colour);
    return material;
}

class PreviewRendererOffscreen : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests use
    // `previews` without a null check. The context comes first because the Renderer needs a
    // current one when it is built.
    void SetUp() override {
        std::string why;
        platform = TestSupport::OpenOffscreenContext(64, 64, why);
        if (!platform) {
            GTEST_SKIP() << TestSupport::NoContextMessage(why);
        }
        // These settings are shared by the whole process, so values left by an earlier test could
        // otherwise change the lighting.
        RenderSettings::Reset();
        renderer = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer->IsReady());
        previews = std::make_unique<PreviewRenderer>(*renderer);
    }
    // Runs before the members are destroyed, so the GL objects go while `platform` still holds the
    // context. `previews` goes first because it was built on `*renderer`. After a skip both are
    // null and the resets do nothing.
    void TearDown() override {
        previews.reset();
        renderer.reset();
    }

    World world;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<PreviewRenderer> previews;
    std::shared_ptr<Mesh> figure = RenderDemo::MakeRunFrames(1).front();
};

TEST_F(PreviewRendererOffscreen, DrawsEachMeshMaterialAndSizeOnce) {
    const std::shared_ptr<Material> red = Plain({1.0f, 0.0f, 0.0f, 1.0f});
    const std::shared_ptr<Material> blue = Plain({0.0f, 0.0f, 1.0f, 1.0f});
    const std::shared_ptr<Mesh> box = RenderDemo::MakeBox({0.5f, 0.5f, 0.5f});
    constexpr int LARGEST = PreviewRenderer::MAX_SIZE;
    struct Ask {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        int width, height;
        // Running total since the fixture was set up, not the renders of this ask alone, so the
        // order of the rows matters.
        int rendersAfter;
        int sameAs; // index of an earlier ask with the same picture, or -1
    };
    // A null material is a valid ask with a picture of its own. The oversized ask is cut to
    // LARGEST, so asking for exactly LARGEST afterwards finds that picture and the total stays at
    // 6.
    const Ask asks[] = {
        {"first", figure, red, 64, 64, 1, -1},
        {"again", figure, red, 64, 64, 1, 0},
        {"another material", figure, blue, 64, 64, 2, -1},
        {"another width", figure, red, 96, 64, 3, -1},
        {"another mesh", box, red, 64, 64, 4, -1},
        {"plain white", figure, nullptr, 64, 64, 5, -1},
        {"plain white again", figure, nullptr, 64, 64, 5, 5},
        {"too wide", figure, red, LARGEST + 500, 64, 6, -1},
        {"as wide as allowed", figure, red, LARGEST, 64, 6, 7},
    };
    // Holding every picture keeps its address from being reused, which the pointer comparison
    // below relies on, and keeps the indexes in step with `sameAs`.
    std::vector<std::shared_ptr<const Image>> pictures;
    for (const Ask& ask : asks) {
        pictures.push_back(previews->Render(ask.mesh, ask.material, ask.width, ask.height));
        ASSERT_NE(pictures.back(), nullptr) << ask.what;
        EXPECT_EQ(pictures.back()->width, std::min(ask.width, LARGEST)) << ask.what;
        EXPECT_EQ(pictures.back()->height, ask.height) << ask.what;
        EXPECT_EQ(previews->RenderCount(), ask.rendersAfter) << ask.what;
        if (ask.sameAs >= 0) {
            // Compares the pointers, so an equal picture drawn a second time would fail.
            EXPECT_EQ(pictures.back(), pictures[static_cast<size_t>(ask.sameAs)]) << ask.what;
        }
    }
    EXPECT_EQ(previews->Render(nullptr, red, 64, 64), nullptr);
    EXPECT_EQ(previews->RenderCount(), 6) << "nothing to draw without a mesh";
}

// What a store cell shows: the whole figure, centred, lit in its material's colour, with clear
// corners and straight-alpha edges; the world's own scene stays out of the picture.
TEST_F(PreviewRendererOffscreen, FramesTheLitFigureOnAClearBackgroundAwayFromTheWorld) {
    // The camera at the origin looks along +Z straight at a green wall 20 units across, so a
    // preview that drew the world would turn green.
    GameObject& eye = world.CreateGameObject("Camera");
    eye.AddComponent<Camera>();
    GameObject& backdrop = world.CreateGameObject("Backdrop");
    backdrop.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    backdrop.AddComponent<MeshFilter>().SetMesh(RenderDemo::MakeBox({20.0f, 20.0f, 0.1f}));
    backdrop.AddComponent<MeshRenderer>().SetSharedMaterial(Plain({0.0f, 1.0f, 0.0f, 1.0f}));

    constexpr int WIDTH = 96;
    constexpr int HEIGHT = 128;
    const std::shared_ptr<const Image> picture =
        previews->Render(figure, Plain({1.0f, 0.1f, 0.1f, 1.0f}), WIDTH, HEIGHT);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->IsValid());

    // The bounds start inside out so that the first visible pixel sets all four; if nothing is
    // drawn, `bottom` stays -1 and the assertion after the loop stops the test.
    int top = HEIGHT, bottom = -1, left = WIDTH, right = -1;
    int edges = 0;
    int greens = 0;    // pixels of the world's backdrop
    int darkEdges = 0; // edge pixels darkened by a premultiplied colour
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const Rgba pixel = PreviewPixelAt(*picture, x, y);
            // Counted before the transparent pixels are skipped, so green hidden under zero alpha
            // is found too.
            greens += pixel.g > 140 ? 1 : 0;
            if (pixel.a == 0) {
                continue;
            }
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
            if (pixel.a < 200) {
                ++edges;
                // A premultiplied red cannot exceed its alpha, so a faint edge pixel with alpha 50
                // would hold at most 50 and fail here.
                EXPECT_GT(pixel.r, 90)
                    << "an edge pixel keeps its colour (straight alpha) at " << x << ", " << y;
            }
        }
    }
    ASSERT_GE(bottom, 0) << "the figure is drawn";
    EXPECT_EQ(greens, 0) << "nothing of the world's scene";
    EXPECT_GT(edges, 0) << "smoothed edges";
    EXPECT_EQ(darkEdges, 0) << "edge pixels keep their colour (straight alpha)";
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{WIDTH - 1, 0}, std::pair{0, HEIGHT - 1},
                               std::pair{WIDTH - 1, HEIGHT - 1}}) {
        EXPECT_EQ(PreviewPixelAt(*picture, x, y).a, 0) << "clear corner " << x << ", " << y;
    }
    // Head to toe inside the picture with a margin, and the box of it centred.
    const int height = bottom - top + 1;
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, HEIGHT - 1);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, WIDTH - 1);
    // 128 * 7 / 10 is 89 in whole numbers, so the figure must span at least 90 rows.
    EXPECT_GT(height, HEIGHT * 7 / 10) << "the figure fills the picture";
    // Both centre checks allow 7.68 pixels: 128 * 0.06 around row 64 and 96 * 0.08 around column
    // 48.
    EXPECT_NEAR((top + bottom) * 0.5f, HEIGHT * 0.5f, HEIGHT * 0.06f);
    EXPECT_NEAR((left + right) * 0.5f, WIDTH * 0.5f, WIDTH * 0.08f);

    // Lit: the middle of the figure is its red, neither black nor washed out.
    int litRed = 0;
    // Walks down the centre column of the figure's box. A washed-out pixel such as 250, 200, 200
    // fails the test against twice the green; only a third of the rows must pass, which leaves
    // room for gaps and shaded parts.
    for (int y = top; y <= bottom; ++y) {
        const Rgba pixel = PreviewPixelAt(*picture, (left + right) / 2, y);
        if (pixel.a == 255 && pixel.r > 110 && pixel.r > pixel.g * 2) {
            ++litRed;
        }
    }
    EXPECT_GT(litRed, height / 3);
}

TEST_F(PreviewRendererOffscreen, LeavesTheFramebufferBoundBeforeBound) {
    const RenderTarget screen(32, 32, 0);
    ASSERT_TRUE(screen.IsValid());
    screen.Bind();
    // An offset, uneven viewport matches neither the whole 32 by 32 target nor the 48 by 48
    // preview, so finding it afterwards means it was put back.
    glViewport(1, 2, 30, 29);
    GLint before = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &before);
    ASSERT_NE(previews->Render(figure, nullptr, 48, 48), nullptr);
    GLint after = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &after);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(after, before);
    EXPECT_EQ(viewport[0], 1);
    EXPECT_EQ(viewport[3], 29);
}

// Uses no fixture, so no PreviewRenderer is alive. The two asks differ in size, so the limit of
// one line holds across different requests; no line at all passes too.
TEST(PreviewRendererHeadless, WithoutOneCallersGetNothingAndOneLineAtMost) {
    ASSERT_EQ(PreviewRenderer::Current(), nullptr);
    const LogCapture log;
    const std::shared_ptr<Mesh> figure = RenderDemo::MakeRunFrames(1).front();
    EXPECT_EQ(PreviewRenderer::RenderWithCurrent(figure, nullptr, 64, 64), nullptr);
    EXPECT_EQ(PreviewRenderer::RenderWithCurrent(figure, nullptr, 128, 128), nullptr);
    EXPECT_LE(log.Lines().size(), 1u);
}

} // namespace
