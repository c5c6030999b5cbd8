// A store cell's figure picture: drawn at the image's size in screen pixels once it is laid out,
// shared by cells of the same figure, the placeholder hidden; without GL the cell keeps its plain
// look. The GL test runs under `xvfb-run -a` (tests/CMakeLists.txt) and skips when no GL context
// can be had at all.
#include "engine/ui/MeshPreview.h"
#include "OffscreenContext.h"
#include "UiFixture.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/PreviewRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace {

using namespace Engine;

class MeshPreviewTest : public UiFixture {
protected:
    // A cell: a clear image with the preview, and a placeholder drawing beside it.
    MeshPreview& Cell(const std::string& name, float x) {
        RectTransform& cell = Node(name, x, 100.0f, 164.0f, 164.0f);
        RectTransform& plain = Node("Plain", 0.0f, 0.0f, 164.0f, 164.0f, &cell.GetTransform());
        plain.GetGameObject().AddComponent<UiImage>();
        RectTransform& picture = Node("Figure", 0.0f, 0.0f, 164.0f, 164.0f, &cell.GetTransform());
        picture.GetGameObject().AddComponent<UiImage>().SetColor(Color(0.0f));
        MeshPreview& preview = picture.GetGameObject().AddComponent<MeshPreview>();
        preview.mesh = figure;
        preview.placeholder = Ref<GameObject>(&plain.GetGameObject());
        preview.shownColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        return preview;
    }

    static UiImage& ImageOf(const MeshPreview& preview) {
        return *preview.GetGameObject().GetComponent<UiImage>();
    }

    std::shared_ptr<Mesh> figure = RenderDemo::MakeRunFrames(1).front();
};

TEST_F(MeshPreviewTest, WithoutGlTheCellKeepsItsPlainLook) {
    ASSERT_EQ(PreviewRenderer::Current(), nullptr);
    MeshPreview& preview = Cell("Cell", 100.0f);
    RunFrames(3);
    EXPECT_TRUE(preview.HasAsked());
    EXPECT_EQ(ImageOf(preview).GetSprite().texture, nullptr);
    EXPECT_EQ(ImageOf(preview).GetColor(), Color(0.0f)) << "still clear";
    EXPECT_TRUE(preview.placeholder->IsActiveSelf());
}

TEST_F(MeshPreviewTest, OffscreenCellsOfOneFigureShareOnePictureAtTheirPixelSize) {
    std::string why;
    const std::unique_ptr<SdlPlatform> platform = TestSupport::OpenOffscreenContext(64, 64, why);
    if (!platform) {
        GTEST_SKIP() << TestSupport::NoContextMessage(why);
    }
    Renderer renderer;
    PreviewRenderer previews(renderer);
    UiScreen::Set({540, 960}); // half the reference: a 164-unit cell is 82 pixels

    MeshPreview& first = Cell("First", 100.0f);
    MeshPreview& second = Cell("Second", 400.0f);
    RunFrames(3);

    const std::shared_ptr<const Image>& picture = ImageOf(first).GetSprite().texture;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 96) << "82 pixels, rounded up to a step of 16";
    EXPECT_EQ(picture->height, 96);
    EXPECT_EQ(ImageOf(second).GetSprite().texture, picture);
    EXPECT_EQ(previews.RenderCount(), 1);
    EXPECT_EQ(ImageOf(first).GetColor(), first.shownColor);
    EXPECT_FALSE(first.placeholder->IsActiveSelf());
    EXPECT_FALSE(second.placeholder->IsActiveSelf());

    RunFrames(2);
    EXPECT_EQ(previews.RenderCount(), 1) << "asked once";
}

} // namespace
