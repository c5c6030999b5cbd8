/*
 * Checks that a single colour is taken from the camera's background at the start and is then
 * copied each frame to both the background and the fog.
 */
#include "game/Palette/CameraColors.h"

#include "WorldFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace Tavrel::Palitra {
namespace {

class CameraColorsTest : public TestSupport::WorldFixture {
protected:
    // The render settings are shared by the whole process, so they are reset on both sides of a
    // test to keep its fog colour from reaching others.
    CameraColorsTest() { Engine::RenderSettings::Reset(); }
    ~CameraColorsTest() override { Engine::RenderSettings::Reset(); }
};

TEST_F(CameraColorsTest, OneColourDrivesTheBackgroundAndTheFogFromTheCamerasOwn) {
    Engine::GameObject& object = Engine::GameObject::Create("Camera");
    auto& camera = object.AddComponent<Engine::Camera>();
    const Engine::Color blue(0.1f, 0.2f, 0.9f, 1.0f);
    // Set before CameraColors is added, since that component takes its starting colour from here.
    camera.backgroundColor = blue;
    auto& colors = object.AddComponent<CameraColors>();
    RunFrames(1);
    EXPECT_EQ(colors._color, blue) << "starts from the camera's background";
    EXPECT_EQ(Engine::RenderSettings::Get().fogColor, blue);

    const Engine::Color dusk(0.9f, 0.4f, 0.3f, 1.0f);
    colors._color = dusk; // as an animation would
    RunFrames(1);
    EXPECT_EQ(camera.backgroundColor, dusk);
    EXPECT_EQ(Engine::RenderSettings::Get().fogColor, dusk);
}

} // namespace
} // namespace Tavrel::Palitra
