#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace {

using Engine::UiBatch;

class CanvasBatchTest : public UiFixture {
protected:
    Engine::UiImage& Plain(const std::string& name, float x, Engine::Transform* parent = nullptr) {
        return Node(name, x, 0.0f, 100.0f, 100.0f, parent).GetGameObject().AddComponent<Engine::UiImage>();
    }
};

std::shared_ptr<const Engine::Image> Picture() {
    auto picture = std::make_shared<Engine::Image>();
    picture->width = 1;
    picture->height = 1;
    picture->rgba = {255, 255, 255, 255};
    return picture;
}

TEST_F(CanvasBatchTest, OneBatchPerRunOfTextureAndClipInPixels) {
    Engine::UiScreen::Set({540, 960}); // half the reference: 0.5 pixels per canvas unit
    const auto picture = Picture();
    const auto other = Picture();
    Plain("A", 0.0f);
    Plain("B", 100.0f);
    Plain("Sprite", 200.0f).SetSprite({picture, "test"}); // plain colour before it shares its batch
    Plain("Other", 300.0f).SetSprite({other, "other"});
    Engine::RectTransform& view = Node("View", 400.0f, 200.0f, 300.0f, 300.0f);
    view.GetGameObject().AddComponent<Engine::Mask>().showMaskGraphic = false;
    Plain("Clipped", 0.0f, &view.GetTransform());
    Plain("Clipped2", 150.0f, &view.GetTransform());
    Plain("After", 800.0f);

    canvas->UpdateBatches();
    const std::vector<UiBatch>& batches = canvas->GetBatches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].texture, picture);
    EXPECT_EQ(batches[0].vertexCount, 18);
    EXPECT_EQ(batches[1].texture, other);
    EXPECT_TRUE(batches[2].clipped);
    EXPECT_EQ(batches[2].vertexCount, 12);
    EXPECT_FLOAT_EQ(batches[2].clip.x, 200.0f); // canvas 400 at half scale
    EXPECT_FLOAT_EQ(batches[2].clip.width, 150.0f);
    EXPECT_FALSE(batches[3].clipped);
    // Plain colour ignores the batch's texture; pictures sample it.
    EXPECT_FLOAT_EQ(canvas->GetVertices().front().textured, 0.0f);
    EXPECT_FLOAT_EQ(canvas->GetVertices()[12].textured, 1.0f);
    // The last vertex is the top-left corner of "After" (800, 100) in pixels.
    EXPECT_FLOAT_EQ(canvas->GetVertices().back().position.x, 400.0f);
    EXPECT_FLOAT_EQ(canvas->GetVertices().back().position.y, 50.0f);
}

TEST_F(CanvasBatchTest, AChangedGraphicShowsWhetherPatchedInPlaceOrRebuilt) {
    Engine::RectTransform& panel = Node("Panel", 0.0f, 0.0f, 1000.0f, 500.0f);
    panel.GetGameObject().AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
    Engine::UiImage& first = Plain("First", 0.0f, &panel.GetTransform());
    Engine::UiImage& bar = Plain("Bar", 200.0f, &panel.GetTransform());
    bar.type = Engine::ImageType::Filled;
    Engine::UiImage& dial = Plain("Dial", 400.0f, &panel.GetTransform());
    dial.type = Engine::ImageType::Filled;
    dial.fillMethod = Engine::FillMethod::Radial360;
    Engine::UiImage& last = Plain("Last", 600.0f, &panel.GetTransform());
    canvas->UpdateBatches();

    // Same vertex count: the bar's quad shrinks and the colour changes where they are.
    bar.SetFillAmount(0.5f);
    first.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    canvas->UpdateBatches();
    const std::vector<Engine::UiVertex>& vertices = canvas->GetVertices();
    ASSERT_EQ(vertices.size(), 3u * 6u + 5u * 3u); // a full dial from the bottom: five pieces
    EXPECT_FLOAT_EQ(vertices[0].color.x, 1.0f);
    EXPECT_FLOAT_EQ(vertices[0].color.y, 0.0f);
    EXPECT_FLOAT_EQ(vertices[0].color.w, 0.5f);          // the group's alpha still applies
    EXPECT_FLOAT_EQ(vertices[6 + 1].position.x, 250.0f); // the bar's right edge at half
    // A different vertex count (a quarter dial: two pieces) rebuilds; what follows moves up.
    dial.SetFillAmount(0.25f);
    last.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    canvas->UpdateBatches();
    ASSERT_EQ(canvas->GetVertices().size(), 3u * 6u + 6u);
    EXPECT_FLOAT_EQ(canvas->GetVertices()[18].color.y, 1.0f);
    EXPECT_FLOAT_EQ(canvas->GetVertices()[18].position.x, 600.0f);
}

TEST_F(CanvasBatchTest, GroupAlphaMultipliesAndAFadeRebuildsOnlyTheBatches) {
    Engine::RectTransform& panel = Node("Panel", 0.0f, 0.0f, 500.0f, 500.0f);
    Engine::CanvasGroup& outer = panel.GetGameObject().AddComponent<Engine::CanvasGroup>();
    outer.alpha = 0.5f;
    Engine::RectTransform& inner = Node("Inner", 0.0f, 0.0f, 200.0f, 200.0f, &panel.GetTransform());
    inner.GetGameObject().AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
    Engine::UiImage& image = Plain("Image", 0.0f, &inner.GetTransform());
    image.SetColor({1.0f, 1.0f, 1.0f, 0.8f});

    canvas->UpdateBatches();
    ASSERT_FALSE(canvas->GetVertices().empty());
    EXPECT_FLOAT_EQ(canvas->GetVertices().front().color.w, 0.8f * 0.25f);

    // A fade writes the field directly: the next frame's batches see it, without a new layout.
    const unsigned version = canvas->GetBatchVersion();
    outer.alpha = 0.0f;
    EXPECT_FALSE(canvas->IsLayoutDirty());
    canvas->UpdateBatches();
    EXPECT_GT(canvas->GetBatchVersion(), version);
    EXPECT_TRUE(canvas->GetVertices().empty()); // fully transparent: nothing drawn

    // ignoreParentGroups cuts the chain.
    inner.GetComponent<Engine::CanvasGroup>()->ignoreParentGroups = true;
    canvas->MarkBatchDirty();
    canvas->UpdateBatches();
    ASSERT_FALSE(canvas->GetVertices().empty());
    EXPECT_FLOAT_EQ(canvas->GetVertices().front().color.w, 0.8f * 0.5f);
}

TEST_F(CanvasBatchTest, NothingChangedBuildsNothing) {
    Plain("A", 0.0f);
    canvas->UpdateBatches();
    const unsigned version = canvas->GetBatchVersion();
    RunFrames(3);
    canvas->UpdateBatches();
    EXPECT_EQ(canvas->GetBatchVersion(), version);
}

} // namespace
