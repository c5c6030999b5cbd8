// Draws a small scene offscreen with a real GL context and checks what the picture shows: the
// sky gradient at the top, the road's colour in the middle, the shadow colour beside a figure.
// Runs under `xvfb-run -a` (tests/CMakeLists.txt); skips when no GL context can be had at all.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "OffscreenContext.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace Engine;

constexpr int TARGET_SIZE = 128;

struct Pixel {
    float r, g, b;
};

Pixel PixelAt(const Image& image, int x, int yFromTop) {
    const size_t i =
        (static_cast<size_t>(yFromTop) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f};
}

void ExpectColour(const Pixel& pixel, const Color& expected, float tolerance, const char* what) {
    EXPECT_NEAR(pixel.r, expected.x, tolerance) << what;
    EXPECT_NEAR(pixel.g, expected.y, tolerance) << what;
    EXPECT_NEAR(pixel.b, expected.z, tolerance) << what;
}

class RendererOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        platform = TestSupport::OpenOffscreenContext(TARGET_SIZE, TARGET_SIZE, why);
        if (!platform) {
            GTEST_SKIP() << TestSupport::NoContextMessage(why);
        }
        RenderSettings::Reset();
    }
    void TearDown() override { RenderSettings::Reset(); }

    GameObject& AddBox(const Vector3& size, const Vector3& position, const Color& colour, bool lit,
                       bool shadows = true) {
        auto material = std::make_shared<Material>();
        material->SetColor(colour);
        material->lit = lit;
        GameObject& object = world.CreateGameObject("Box");
        object.GetTransform().SetPosition(position);
        object.AddComponent<MeshFilter>().SetMesh(RenderDemo::MakeBox(size));
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(material);
        renderer.castShadows = shadows;
        return object;
    }

    // Pixel (x, row from the top) where a world point appears.
    static Vector2Int ScreenOf(const Camera& camera, const Vector3& point) {
        const Vector4 clip = camera.GetProjectionMatrix(1.0f) * camera.GetViewMatrix() * Vector4(point, 1.0f);
        const Vector2 ndc = Vector2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * TARGET_SIZE),
                static_cast<int>((0.5f - ndc.y * 0.5f) * TARGET_SIZE)};
    }

    std::unique_ptr<SdlPlatform> platform;
    World world;
};

TEST_F(RendererOffscreen, SkyGradientRoadColourAndShadowBesideAFigure) {
    RenderSettingsValues& look = RenderSettings::Get();
    look.skyTopColor = {0.1f, 0.3f, 0.9f, 1.0f};
    look.skyBottomColor = {0.9f, 0.9f, 0.9f, 1.0f};
    look.fog = false;
    look.shadowColor = {0.0f, 0.0f, 0.0f, 0.5f};

    const Color road(0.6f, 0.5f, 0.4f, 1.0f);
    AddBox({8.0f, 1.0f, 40.0f}, {0.0f, -0.5f, 10.0f}, road, false, false);
    // A figure standing on the road; the sun throws its shadow 1 unit towards +X.
    AddBox({0.5f, 1.0f, 0.5f}, {-1.5f, 0.5f, 2.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, true);
    // A second figure whose shadow overlaps the first's: still darkened once.
    AddBox({0.5f, 1.0f, 0.5f}, {-1.5f, 0.5f, 2.3f}, {1.0f, 1.0f, 1.0f, 1.0f}, true);
    world.CreateGameObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({45.0f, 90.0f, 0.0f});
    GameObject& eye = world.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 3.0f, -6.0f});
    eye.GetTransform().SetEulerAngles({15.0f, 0.0f, 0.0f});
    const Camera& camera = eye.AddComponent<Camera>();

    Renderer renderer;
    ASSERT_TRUE(renderer.IsReady());
    const RenderTarget target(TARGET_SIZE, TARGET_SIZE, 0);
    ASSERT_TRUE(target.IsValid());
    target.Bind();
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    const Image image = target.ReadPixels();
    ASSERT_TRUE(image.IsValid());

    // Sky: the top row is the top colour all across; going down towards the horizon it pales.
    for (int x = 0; x < TARGET_SIZE; x += 16) {
        ExpectColour(PixelAt(image, x, 0), look.skyTopColor, 0.05f, "top row of the sky");
    }
    EXPECT_GT(PixelAt(image, TARGET_SIZE / 2, 24).r, PixelAt(image, TARGET_SIZE / 2, 0).r + 0.05f)
        << "the sky is a gradient";

    // Road: its unlit colour in the middle of the picture, away from the figures.
    const Vector2Int roadPixel = ScreenOf(camera, {2.0f, 0.0f, 4.0f});
    ExpectColour(PixelAt(image, roadPixel.x, roadPixel.y), road, 0.02f, "road");

    // Shadow: the road under half-opaque black, once, even where two shadows overlap.
    const Color shaded(road.x * 0.5f, road.y * 0.5f, road.z * 0.5f, 1.0f);
    const Vector2Int single = ScreenOf(camera, {-0.6f, 0.0f, 1.9f});
    ExpectColour(PixelAt(image, single.x, single.y), shaded, 0.03f, "shadow beside the figure");
    const Vector2Int overlap = ScreenOf(camera, {-0.6f, 0.0f, 2.15f});
    ExpectColour(PixelAt(image, overlap.x, overlap.y), shaded, 0.03f, "overlapping shadows");

    // Draw calls: the sky, one per (mesh, material) — each box is a mesh of its own here — and one
    // shadow batch per figure mesh (the road casts none).
    EXPECT_EQ(renderer.LastStats().shadowDrawCalls, 2);
    EXPECT_EQ(renderer.LastStats().drawCalls, 1 + 3 + 2);
}

TEST_F(RendererOffscreen, BlinkFxBrightensLitSurfacesAndSolidColourClears) {
    RenderSettings::Get().fog = false;
    GameObject& eye = world.CreateGameObject("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    AddBox({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 5.0f}, {0.2f, 0.2f, 0.2f, 1.0f}, true);

    Renderer renderer;
    const RenderTarget target(TARGET_SIZE, TARGET_SIZE, 0);
    target.Bind();
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    const Image plain = target.ReadPixels();
    ExpectColour(PixelAt(plain, 2, 2), camera.backgroundColor, 0.01f, "background");

    RenderSettings::SetGlobalFloat("BlinkFX", 1.0f);
    target.Bind();
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    const Image flashed = target.ReadPixels();
    EXPECT_LT(PixelAt(plain, TARGET_SIZE / 2, TARGET_SIZE / 2).r, 0.5f);
    ExpectColour(PixelAt(flashed, TARGET_SIZE / 2, TARGET_SIZE / 2), {1.0f, 1.0f, 1.0f, 1.0f}, 0.02f,
                 "BlinkFX 1 is white");
}

TEST_F(RendererOffscreen, ARenderersTextureOffsetShiftsItsTextureWithinTheInstancedBatch) {
    RenderSettings::Get().fog = false;
    // A texture of two halves, red then green (two texels each, so linear filtering stays clean at
    // the quarters), on two tiles of one mesh and one material; the second is shifted half a turn.
    auto texture = std::make_shared<Image>();
    texture->width = 4;
    texture->height = 1;
    texture->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    material->lit = false;
    const auto plane = std::make_shared<Mesh>(MeshPrimitives::Plane(Vector2(2.0f)));
    MeshRenderer* tiles[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject& tile = world.CreateGameObject("Tile");
        tile.GetTransform().SetPosition({i == 0 ? -1.5f : 1.5f, 0.0f, 0.0f});
        tile.AddComponent<MeshFilter>().SetMesh(plane);
        tiles[i] = &tile.AddComponent<MeshRenderer>();
        tiles[i]->SetSharedMaterial(material);
        tiles[i]->castShadows = false;
    }
    tiles[1]->uvOffset = {0.5f, 0.0f};
    GameObject& eye = world.CreateGameObject("Camera");
    eye.GetTransform().SetPosition({0.0f, 6.0f, 0.0f});
    eye.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    const Camera& camera = eye.AddComponent<Camera>();

    Renderer renderer;
    const RenderTarget target(TARGET_SIZE, TARGET_SIZE, 0);
    target.Bind();
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    const Image image = target.ReadPixels();
    ASSERT_TRUE(image.IsValid());

    const auto sample = [&](float x) {
        const Vector2Int pixel = ScreenOf(camera, {x, 0.0f, 0.0f});
        return PixelAt(image, pixel.x, pixel.y);
    };
    const Pixel aLeft = sample(-2.0f);
    const Pixel aRight = sample(-1.0f);
    const Pixel bLeft = sample(1.0f);
    const Pixel bRight = sample(2.0f);
    EXPECT_GT(std::abs(aLeft.r - aRight.r), 0.9f) << "the first tile shows both halves";
    ExpectColour(bLeft, {aRight.r, aRight.g, aRight.b, 1.0f}, 0.02f, "shifted half a turn");
    ExpectColour(bRight, {aLeft.r, aLeft.g, aLeft.b, 1.0f}, 0.02f, "shifted half a turn");
    EXPECT_EQ(renderer.LastStats().drawCalls, 1 + 1) << "the sky and one instanced batch";
}

} // namespace

namespace {

using namespace Engine;

class RendererOffscreenDemo : public RendererOffscreen {};

TEST_F(RendererOffscreenDemo, InstancedAndOneDrawPerRendererMakeTheSamePicture) {
    RenderDemoDef def;
    def.memberCount = 200;
    RenderDemo::Build(world, def).Update();
    Renderer renderer;
    const RenderTarget target(TARGET_SIZE, TARGET_SIZE, 0);
    target.Bind();
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    const Image instanced = target.ReadPixels();
    const int batchedCalls = renderer.LastStats().drawCalls;

    renderer.SetPerRendererSubmission(true);
    target.Bind();
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    const Image perRenderer = target.ReadPixels();
    EXPECT_GT(renderer.LastStats().drawCalls, 10 * batchedCalls);
    EXPECT_EQ(instanced.rgba, perRenderer.rgba);
}

TEST_F(RendererOffscreenDemo, AMeshIsUploadedOnceAndAgainOnlyWhenItChanges) {
    GameObject& eye = world.CreateGameObject("Camera");
    eye.AddComponent<Camera>();
    GameObject& box = AddBox({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 5.0f}, {1, 1, 1, 1}, true);
    Renderer renderer;
    const RenderTarget target(TARGET_SIZE, TARGET_SIZE, 0);
    target.Bind();
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    EXPECT_EQ(renderer.LastStats().meshUploads, 1);
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    EXPECT_EQ(renderer.LastStats().meshUploads, 0);
    const std::shared_ptr<Mesh>& mesh = box.GetComponent<MeshFilter>()->GetMesh();
    mesh->SetVertices(mesh->Vertices());
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    EXPECT_EQ(renderer.LastStats().meshUploads, 1);
    // Another mesh in its place (as a swapped frame) is uploaded the first time it is drawn.
    box.GetComponent<MeshFilter>()->SetMesh(RenderDemo::MakeBox({2.0f, 1.0f, 1.0f}));
    renderer.Render({0, 0, TARGET_SIZE, TARGET_SIZE});
    EXPECT_EQ(renderer.LastStats().meshUploads, 1);
}

} // namespace

namespace {

using namespace Engine;

bool CompilesAs(GLenum stage, const char* body, ShaderSources::Dialect dialect, std::string& log) {
    const std::string source = ShaderSources::WithVersion(body, dialect);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
    log = message;
    glDeleteShader(shader);
    return ok != 0;
}

// The same bodies must build as OpenGL ES 3.0 (phones). Desktop Mesa compiles `#version 300 es`
// through ARB_ES3_compatibility; without that extension there is nothing to check here.
TEST_F(RendererOffscreen, ShadersAlsoCompileAsOpenGlEs300) {
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility") && epoxy_is_desktop_gl()) {
        GTEST_SKIP() << "This GL cannot compile ES 3.0 shaders";
    }
    const std::pair<const char*, const char*> programs[] = {
        {ShaderSources::LIT_VERTEX, ShaderSources::LIT_FRAGMENT},
        {ShaderSources::SHADOW_VERTEX, ShaderSources::SHADOW_FRAGMENT},
        {ShaderSources::SKY_VERTEX, ShaderSources::SKY_FRAGMENT},
    };
    for (const auto& [vertex, fragment] : programs) {
        std::string log;
        EXPECT_TRUE(CompilesAs(GL_VERTEX_SHADER, vertex, ShaderSources::Dialect::Es300, log)) << log;
        EXPECT_TRUE(CompilesAs(GL_FRAGMENT_SHADER, fragment, ShaderSources::Dialect::Es300, log)) << log;
    }
}

} // namespace
