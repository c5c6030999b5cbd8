#include "engine/ui/Text.h"
#include "FontFixture.h"
#include "UiFixture.h"

namespace {

class TextTest : public UiFixture {
protected:
    // Must stay declared before fonts, which is built from it: members are constructed in this
    // order and destroyed in reverse.
    Engine::AssetDatabase assets{{VORNLY_TEST_DATA_DIR}};
    Engine::FontLibrary fonts{assets};

    Engine::Text& MakeText(const std::string& text, float width, float size) {
        Engine::RectTransform& rect = Node("Text", 0.0f, 0.0f, width, 400.0f);
        Engine::Text& label = rect.GetGameObject().AddComponent<Engine::Text>();
        label.SetText(text);
        label.SetFontSize(size);
        return label;
    }
};

TEST_F(TextTest, GlyphsAreRasterisedAtTheCanvasPixelSize) {
    // The same text on a screen of half the reference size: same canvas layout, half the pixels.
    for (const int height : {1920, 960}) {
        SCOPED_TRACE(height);
        Engine::UiScreen::Set({height * 9 / 16, height});
        Engine::Text& label = MakeText("Vornly", 1000.0f, 100.0f);
        canvas->UpdateBatches();
        const std::vector<Engine::UiVertex>& vertices = canvas->GetVertices();
        ASSERT_FALSE(vertices.empty());
        // The tallest glyph's quad in screen pixels against its texels in the atlas.
        float quadPixels = 0.0f;
        float texelPixels = 0.0f;
        const Engine::Image& page = fonts.Atlas().PageImage(label.GetAtlasPage());
        // A glyph is six vertices. The first lies on its bottom edge and the third on its top
        // edge; v runs the other way, so the texel height subtracts in reverse.
        for (size_t i = 0; i + 5 < vertices.size(); i += 6) {
            const float quad = vertices[i + 2].position.y - vertices[i].position.y;
            if (quad > quadPixels) {
                quadPixels = quad;
                texelPixels = (vertices[i].uv.y - vertices[i + 2].uv.y) * static_cast<float>(page.height);
            }
        }
        EXPECT_NEAR(quadPixels, texelPixels, 1.0f); // one texel per pixel: crisp
        // Without this the next screen's vertices would hold the old label's glyphs as well.
        Engine::Object::DestroyImmediate(&label.GetGameObject());
    }
}

TEST_F(TextTest, WrapsAtItsWidthAndATextChangeRebuildsNoLayout) {
    Engine::Text& label = MakeText("Unlock new runners with the coins you collect", 400.0f, 50.0f);
    canvas->UpdateBatches();
    EXPECT_GT(label.GetLineCount(), 2);
    EXPECT_LE(label.GetLaidOutSize().x, 400.0f);
    label.SetWrap(false);
    canvas->UpdateBatches();
    EXPECT_EQ(label.GetLineCount(), 1);

    const unsigned version = canvas->GetBatchVersion();
    label.SetText("1 250");
    EXPECT_FALSE(canvas->IsLayoutDirty());
    canvas->UpdateBatches();
    EXPECT_GT(canvas->GetBatchVersion(), version);
    EXPECT_EQ(canvas->GetVertices().size(), 4u * 6u); // four glyphs, no quad for the space
}

TEST_F(TextTest, AScaledLabelScalesItsGlyphsWithItsBoxInsteadOfWrapping) {
    // A title that fits on one line still fits once its box is scaled down: a half-size box
    // draws half-size glyphs on the same single line.
    Engine::Text& label = MakeText("VORNLY", 700.0f, 150.0f);
    canvas->UpdateBatches();
    ASSERT_EQ(label.GetLineCount(), 1);
    const float fullWidth = label.GetLaidOutSize().x;
    label.GetGameObject().GetComponent<Engine::RectTransform>()->SetScale(Engine::Vector2(0.5f));
    canvas->UpdateBatches();
    EXPECT_EQ(label.GetLineCount(), 1);
    EXPECT_NEAR(label.GetLaidOutSize().x, fullWidth * 0.5f, fullWidth * 0.05f);
}

TEST_F(TextTest, AShrinkToFitLabelShrinksOnlyWhatOverflowsItsBox) {
    // A balance pill: four digits fit at the set size; ten are laid out smaller, on one line,
    // inside the box; back to four, the set size again.
    Engine::Text& label = MakeText("1250", 300.0f, 60.0f);
    label.SetWrap(false);
    label.SetShrinkToFit(true);
    canvas->UpdateBatches();
    const Engine::Vector2 fitting = label.GetLaidOutSize();
    ASSERT_LT(fitting.x, 300.0f);
    label.SetText("2147483647");
    canvas->UpdateBatches();
    EXPECT_EQ(label.GetLineCount(), 1);
    EXPECT_LE(label.GetLaidOutSize().x, 300.0f + 0.5f);
    EXPECT_GT(label.GetLaidOutSize().x, 300.0f * 0.9f) << "shrunk just enough";
    EXPECT_LT(label.GetLaidOutSize().y, fitting.y);
    label.SetText("1250");
    canvas->UpdateBatches();
    EXPECT_NEAR(label.GetLaidOutSize().x, fitting.x, 0.01f);
    EXPECT_NEAR(label.GetLaidOutSize().y, fitting.y, 0.01f);
}

} // namespace
