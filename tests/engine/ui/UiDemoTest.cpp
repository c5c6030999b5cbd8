/*
 * Builds the demo menu in a test world and works it by simulated taps and drags, checking panel
 * visibility and the carousel's resting position. Every test starts from the menu built in SetUp,
 * after one frame has run. Objects are found by hierarchy path, so renaming a demo node breaks
 * these tests.
 */
#include "engine/ui/UiDemo.h"
#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"

namespace {

// The demo menu worked through the driver, as the bot will work the game's panels.
class UiDemoTest : public UiFixture {
protected:
    // Replaces the base SetUp without calling it, so the inherited `events` and `canvas` stay null
    // here.
    void SetUp() override {
        Engine::UiScreen::Set({1080, 2400}, {0.0f, 0.0f, 1080.0f, 2280.0f});
        Engine::Input::Reset();
        Engine::UiDemoDef def;
        def.figures = 0;
        demo = &Engine::UiDemo::Build(world, def);
        RunFrames(1);
    }

    static float canvasScale() {
        const Engine::GameObject* root = Engine::GameObject::Find("Canvas");
        return root != nullptr ? root->GetComponent<Engine::Canvas>()->GetScaleFactor() : 1.0f;
    }

    Engine::UiDemo* demo = nullptr;
};

TEST_F(UiDemoTest, StoreButtonOpensTheSecondPanelAndCloseHidesIt) {
    ASSERT_NE(demo->storePanel.Get(), nullptr);
    EXPECT_FALSE(demo->storePanel->IsActiveSelf());
    EXPECT_FALSE(driver.Tap(loop, "Canvas/StorePanel/Safe/Window/Close/Face")); // hidden: not found
    ASSERT_TRUE(driver.Tap(loop, "Canvas/StartPanel/Safe/Store/Face"));
    EXPECT_TRUE(demo->storePanel->IsActiveSelf());
    ASSERT_TRUE(driver.Tap(loop, "Canvas/StorePanel/Safe/Window/Close/Face"));
    EXPECT_FALSE(demo->storePanel->IsActiveSelf());
}

TEST_F(UiDemoTest, CarouselSnapsToTheNextPageAfterADrag) {
    Engine::ScrollRect* carousel = demo->carousel.Get();
    ASSERT_NE(carousel, nullptr);
    Engine::RectTransform* view = Engine::UiDriver::Find("Canvas/StartPanel/Safe/Carousel");
    ASSERT_NE(view, nullptr);
    const Engine::Vector2 centre = Engine::UiDriver::ScreenPositionOf(*view);
    // A little more than half a page to the left, in pixels.
    const float pixels = demo->pageWidth * 0.6f * canvasScale();
    driver.Drag(loop, centre, centre - Engine::Vector2(pixels, 0.0f), 6);
    EXPECT_FLOAT_EQ(carousel->GetContentPosition().x, -demo->pageWidth);
    // The drag is 1.8 pages to the right from -1 page, which would end at +0.8 without the clamp.
    driver.Drag(loop, centre, centre + Engine::Vector2(pixels * 3.0f, 0.0f), 6);
    EXPECT_FLOAT_EQ(carousel->GetContentPosition().x, 0.0f); // clamped at the first page
}

} // namespace
