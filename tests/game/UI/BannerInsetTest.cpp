/*
 * Checks that a content rectangle rises by the height of the advertising banner and comes back
 * down when the banner goes. The fixture builds a small canvas, and the tests change the height
 * that a recording facade reports, run a frame so the inset can pick it up, then lay the canvas
 * out and read the rectangle. The inset must also leave an unchanged layout alone and turn
 * unusable heights into a bounded value.
 */
#include "game/UI/BannerInset.h"
#include "RecordingAdvertising.h"
#include "WorldFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

#include <cmath>
#include <limits>

namespace {

// A 540 x 960 screen (half a pixel per canvas unit: the canvas is 1080 x 1920) with a full-screen
// content rectangle under the canvas carrying the inset.
class BannerInsetTest : public TestSupport::WorldFixture {
protected:
    BannerInsetTest() {
        Engine::UiScreen::Set({540, 960});
        Engine::GameObject& root = Engine::GameObject::Create("Canvas");
        root.AddComponent<Engine::RectTransform>();
        canvas = &root.AddComponent<Engine::Canvas>();
        Engine::GameObject& object = Engine::GameObject::Create("Content");
        object.GetTransform().SetParent(&root.GetTransform(), false);
        content = &object.AddComponent<Engine::RectTransform>();
        content->Stretch();
    }
    // The screen size is set through a static call, so it would otherwise carry over into later
    // tests.
    ~BannerInsetTest() override { Engine::UiScreen::Reset(); }

    // Created on request, so a test can first run frames with no facade in the world.
    RecordingAdvertising& Ads() {
        return Engine::GameObject::Create("Ads").AddComponent<RecordingAdvertising>();
    }
    // Forces a layout pass first; without it the rectangle could still be the one from before the
    // last change of inset.
    Engine::UiRect Laid() {
        canvas->UpdateLayout();
        return content->GetRect();
    }

    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(BannerInsetTest, LiftsTheBottomByTheBannerInCanvasUnitsAndKeepsTheTop) {
    auto& inset = content->GetGameObject().AddComponent<Tavrel::BannerInset>();
    RunFrames(1);
    EXPECT_FLOAT_EQ(inset.Inset(), 0.0f); // no facade: no banner
    EXPECT_FLOAT_EQ(Laid().y, 0.0f);

    RecordingAdvertising& ads = Ads();
    ads.bannerHeightPixels = 75.0f; // 150 canvas units at half a pixel per unit
    RunFrames(1);
    Engine::UiRect rect = Laid();
    EXPECT_FLOAT_EQ(rect.y, 150.0f);
    // The top edge stays put, so the height must shrink to 1770 as the bottom rises to 150.
    EXPECT_FLOAT_EQ(rect.y + rect.height, 1920.0f);

    // The banner goes: the designer's rectangle again.
    ads.bannerHeightPixels = 0.0f;
    RunFrames(1);
    rect = Laid();
    EXPECT_FLOAT_EQ(rect.y, 0.0f);
    EXPECT_FLOAT_EQ(rect.height, 1920.0f);
}

TEST_F(BannerInsetTest, TouchesTheLayoutOnlyWhenTheInsetChanges) {
    RecordingAdvertising& ads = Ads();
    ads.bannerHeightPixels = 50.0f;
    content->GetGameObject().AddComponent<Tavrel::BannerInset>();
    RunFrames(1);
    // Clears the mark left by the first inset. The three frames that follow have the same banner
    // height, so a dirty layout after them would mean the inset was written again.
    canvas->UpdateLayout();
    RunFrames(3);
    EXPECT_FALSE(canvas->IsLayoutDirty());
    ads.bannerHeightPixels = 60.0f;
    RunFrames(1);
    EXPECT_TRUE(canvas->IsLayoutDirty());
}

TEST_F(BannerInsetTest, ABrokenHeightNeitherFoldsNorFlipsThePanel) {
    RecordingAdvertising& ads = Ads();
    auto& inset = content->GetGameObject().AddComponent<Tavrel::BannerInset>();
    const struct {
        float pixels;
        float inset;
    } cases[] = {{-40.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 0.0f},
                 {5000.0f, 960.0f}}; // at most half the canvas
    for (const auto& c : cases) {
        // One inset goes through the rows in turn, so the last must recover from the broken values
        // before it. There 5000 pixels would be 10000 canvas units, and the result stops at half
        // of 1920.
        ads.bannerHeightPixels = c.pixels;
        RunFrames(1);
        EXPECT_FLOAT_EQ(inset.Inset(), c.inset) << c.pixels;
        EXPECT_TRUE(std::isfinite(Laid().height)) << c.pixels;
    }
}

} // namespace
