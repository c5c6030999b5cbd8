// The real SDL event queue through SdlPlatform: what is pushed reaches Input and the World.
// Needs a window (a hidden one: Xvfb or SDL's offscreen driver); skips when none can be had.
#include "engine/platform/SdlPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine;

TEST(SdlPlatformEvents, PushedFingerAndQuitReachInputAndTheApplication) {
    PlatformDef def;
    def.width = 90;
    def.height = 160;
    def.visible = false;
    std::string why;
    const std::unique_ptr<SdlPlatform> platform = SdlPlatform::Open(def, why);
    if (!platform) {
        GTEST_SKIP() << "No window here (" << why << ")";
    }
    World world;
    EXPECT_TRUE(platform->HasGraphics());
    const Vector2Int drawable = platform->DrawableSize();
    ASSERT_GT(drawable.x, 0);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 5;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.0f;
    ASSERT_EQ(SDL_PushEvent(&finger), 1) << SDL_GetError();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();

    platform->PumpEvents(world);
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    const PixelRect game = platform->GameViewport();
    EXPECT_NEAR(Input::GetTouch(0).position.x,
                static_cast<float>(drawable.x) * 0.5f - static_cast<float>(game.x), 1.0f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, static_cast<float>(drawable.y - game.y), 1.0f);
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuitRequest();
}

} // namespace
