// Draws particles offscreen with a real GL context: a soft round particle in its colour over the
// background, nothing at its corners, one draw call for systems that share a material, blending
// over opaque geometry and hidden behind it. The
// suite's name puts it in the xvfb run of the render tests (tests/CMakeLists.txt); it skips when
// no GL context can be had at all.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleShaderSources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "OffscreenContext.h"

#include <memory>
#include <string>

namespace {

using namespace Engine;

constexpr int SIZE = 64;

// Reads one pixel with y counted down from the top edge, which the projection in the tests below
// has to match.
Color At(const Image& image, int x, int yFromTop) {
    return TestSupport::PixelAt(image, x, yFromTop);
}

class RendererOffscreenParticles : public ::testing::Test {
protected:
    // Opens the context first, then sets up a camera with a solid blue background. Skipping here
    // also keeps the test body from running, so the tests can rely on both.
    void SetUp() override {
        std::string why;
        platform = TestSupport::OpenOffscreenContext(SIZE, SIZE, why);
        if (!platform) {
            GTEST_SKIP() << TestSupport::NoContextMessage(why);
        }
        // The settings are shared by the whole process, so they are reset before and after each
        // test to keep one from affecting the next.
        RenderSettings::Reset();
        Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    }
    void TearDown() override { RenderSettings::Reset(); }

    // One still particle of `size` metres at `position`, in `colour`.
    ParticleSystem& AddParticle(const Vector3& position, float size, const Color& colour,
                                std::shared_ptr<Material> material = nullptr) {
        ParticleSystem& system = world.CreateGameObject("Effect").AddComponent<ParticleSystem>();
        // Stopped at once, so that the single `Emit` below is the only source of particles.
        system.Stop();
        system.GetTransform().SetPosition(position);
        // A point shape and zero speed leave the particle exactly at the object's position.
        system.shape.type = ParticleShapeType::Point;
        system.startSpeed = 0.0f;
        system.startSize = size;
        system.startColor.color = colour;
        // A null material selects the default look, the soft round particle; a plain material
        // without a texture gives squares.
        system.material = std::move(material);
        // Emitting comes last because a particle takes its position, size and colour at birth.
        system.Emit(1);
        return system;
    }

    Image Draw(Renderer& renderer) const {
        const RenderTarget target(SIZE, SIZE, 0);
        // The target must be bound before rendering, so that the picture lands in it and
        // `ReadPixels` returns this frame.
        target.Bind();
        renderer.Render({0, 0, SIZE, SIZE});
        return target.ReadPixels();
    }

    // Declared before the world, so it is destroyed after it: the GL context outlives the
    // components.
    std::unique_ptr<SdlPlatform> platform;
    World world;
};

TEST_F(RendererOffscreenParticles, ASoftRoundParticleFacesTheCamera) {
    // Nearly fills the view at 5 m in front of the default 60° camera.
    AddParticle({0.0f, 0.0f, 5.0f}, 5.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    Renderer renderer;
    ASSERT_TRUE(renderer.IsReady());
    const Image image = Draw(renderer);
    const Color centre = At(image, SIZE / 2, SIZE / 2);
    EXPECT_GT(centre.x, 0.95f) << "opaque in the middle";
    EXPECT_LT(centre.z, 0.05f);
    const Color corner = At(image, 1, 1);
    EXPECT_LT(corner.x, 0.05f) << "a round particle leaves its square's corners clear";
    EXPECT_GT(corner.z, 0.95f);
    // This pixel is 18 to the right of the centre. The view is 5 * tan 30° = 2.89 m high from
    // centre to edge, so the particle's 2.5 m half size covers about 28 of the 32 pixels, and the
    // sample falls well inside the fading part.
    const Color between = At(image, SIZE / 2 + SIZE / 4 + 2, SIZE / 2);
    EXPECT_GT(between.x, 0.05f) << "soft towards the rim";
    EXPECT_LT(between.x, 0.95f);
    EXPECT_EQ(renderer.LastStats().drawCalls, 1);
}

// Two of the three systems share `plain`, and the third uses the default material, which makes two
// draw calls.
TEST_F(RendererOffscreenParticles, SystemsSharingAMaterialTakeOneDrawCall) {
    auto plain = std::make_shared<Material>("Confetti"); // no texture: squares
    AddParticle({-1.0f, 0.0f, 5.0f}, 0.5f, {1.0f, 1.0f, 0.0f, 1.0f}, plain);
    AddParticle({1.0f, 0.0f, 5.0f}, 0.5f, {1.0f, 1.0f, 0.0f, 1.0f}, plain);
    AddParticle({0.0f, 1.0f, 5.0f}, 0.5f, {1.0f, 1.0f, 0.0f, 1.0f});
    Renderer renderer;
    const Image image = Draw(renderer);
    EXPECT_EQ(renderer.LastStats().drawCalls, 2) << "one per material";
    const Camera& camera = *Camera::Main();
    // Projects a point 0.2 m above the left particle's centre, just inside its 0.25 m half size.
    // The aspect is 1 because the target is square.
    const Vector4 clip =
        camera.GetProjectionMatrix(1.0f) * camera.GetViewMatrix() * Vector4(-1.0f, 0.2f, 5.0f, 1.0f);
    const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * SIZE);
    // Clip y points up while image rows count down, hence the subtraction: 0.2 / 2.89 = 0.069
    // gives row 29, just above the middle.
    const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * SIZE);
    const Color square = At(image, x, y); // near the top edge of the left one
    EXPECT_GT(square.y, 0.95f) << "an untextured particle fills its square";
}

TEST_F(RendererOffscreenParticles, ParticlesBlendOverOpaqueGeometryAndHideBehindIt) {
    auto wallColour = std::make_shared<Material>("Wall");
    wallColour->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    // Unlit, so the wall's green reaches the picture without shading and can be compared with
    // exact values.
    wallColour->lit = false;
    GameObject& wall = world.CreateGameObject("Wall");
    wall.GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    wall.AddComponent<MeshFilter>().SetMesh(RenderDemo::MakeBox({20.0f, 20.0f, 0.1f}));
    wall.AddComponent<MeshRenderer>().SetSharedMaterial(wallColour);
    auto squares = std::make_shared<Material>("Squares");
    AddParticle({0.0f, 0.0f, 5.0f}, 1.0f, {1.0f, 0.0f, 0.0f, 0.5f}, squares);  // in front, half clear
    AddParticle({1.5f, 0.0f, 12.0f}, 3.0f, {1.0f, 0.0f, 0.0f, 1.0f}, squares); // behind the wall

    Renderer renderer;
    const Image image = Draw(renderer);
    const Color front = At(image, SIZE / 2, SIZE / 2);
    // Red at alpha 0.5 over green gives 0.5 * 1 + 0.5 * 0 in red, and likewise 0.5 in green.
    EXPECT_NEAR(front.x, 0.5f, 0.02f) << "half the particle over the wall";
    EXPECT_NEAR(front.y, 0.5f, 0.02f);
    // Eight pixels right of the centre, the line of sight is about 0.77 m out at 5 m, clear of the
    // front particle's 0.5 m half size. At 12 m it is about 1.8 m out, inside the hidden
    // particle's span from 0 to 3 m, so only the wall's depth can keep red away.
    const Color hidden = At(image, SIZE / 2 + SIZE / 8, SIZE / 2);
    EXPECT_LT(hidden.x, 0.02f) << "the wall hides what is behind it";
    EXPECT_GT(hidden.y, 0.98f);
}

// The particle shader must build as OpenGL ES 3.0 (phones), as the others do.
TEST_F(RendererOffscreenParticles, ShaderAlsoCompilesAsOpenGlEs300) {
    // A desktop GL needs this extension to accept ES 3.0 source; an ES context goes straight on.
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility") && epoxy_is_desktop_gl()) {
        GTEST_SKIP() << "This GL cannot compile ES 3.0 shaders";
    }
    const std::pair<GLenum, const char*> stages[] = {{GL_VERTEX_SHADER, ShaderSources::PARTICLE_VERTEX},
                                                     {GL_FRAGMENT_SHADER, ShaderSources::PARTICLE_FRAGMENT}};
    for (const auto& [stage, body] : stages) {
        const std::string source = ShaderSources::WithVersion(body, ShaderSources::Dialect::Es300);
        // Points into `source`, which has to stay alive until `glShaderSource` has copied the
        // text.
        const char* text = source.c_str();
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        // The status and log have been fetched by now, so the shader can be freed whether or not
        // it compiled.
        glDeleteShader(shader);
        EXPECT_NE(ok, 0) << log;
    }
}

} // namespace
