#include "engine/text/TextMesh.h"
#include "engine/text/TextBatchBuilder.h"

#include "FontFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

using Engine::TextMesh;

class TextMeshTest : public FontFixture {
protected:
    TextMesh& AddLabel(const std::string& text, const Engine::Vector3& position = Engine::Vector3(0.0f)) {
        Engine::GameObject& object = world.CreateGameObject("Label");
        object.GetTransform().SetPosition(position);
        TextMesh& label = object.AddComponent<TextMesh>();
        label.SetText(text);
        return label;
    }
    Engine::TextDrawList Build() {
        Engine::TextDrawList list;
        builder.Build(TextMesh::Enabled(), view, fonts, list);
        return list;
    }

    Engine::World world;
    Engine::TextView view;
    Engine::TextBatchBuilder builder;
};

// Only a change of what shapes the text costs a layout; setting the same value, colour, sorting
// and facing do not.
TEST_F(TextMeshTest, LaysOutOnlyAfterAChangeThatShapesTheText) {
    TextMesh& label = AddLabel("+10");
    EXPECT_EQ(Build().layouts, 1);
    EXPECT_EQ(Build().layouts, 0);

    label.SetText("+10");
    label.SetFontSize(1.0f);
    label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    label.color = Engine::Color(1.0f, 0.0f, 0.0f, 0.5f);
    label.sortingOrder = 3;
    label.faceCamera = false;
    EXPECT_FALSE(label.IsDirty());
    EXPECT_EQ(Build().layouts, 0);

    struct Change {
        const char* what;
        void (*apply)(TextMesh&);
    };
    const Change changes[] = {
        {"text", [](TextMesh& l) { l.SetText("x2"); }},
        {"font", [](TextMesh& l) { l.SetFont("data:text/Bold"); }},
        {"size", [](TextMesh& l) { l.SetFontSize(2.0f); }},
        {"alignment",
         [](TextMesh& l) {
             l.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
         }},
        {"resolution", [](TextMesh& l) { l.SetResolution(32.0f); }},
    };
    for (const Change& change : changes) {
        const int before = label.LayoutCount();
        change.apply(label);
        EXPECT_TRUE(label.IsDirty()) << change.what;
        EXPECT_EQ(Build().layouts, 1) << change.what;
        EXPECT_EQ(label.LayoutCount(), before + 1) << change.what;
    }
    // A copy lays itself out once.
    Engine::GameObject& copy = world.CreateGameObject("Copy");
    EXPECT_TRUE(copy.AddComponent<TextMesh>(label).IsDirty());
}

TEST_F(TextMeshTest, GrowingTheAtlasLaysOutAgainSoUvsStayCurrent) {
    TextMesh& first = AddLabel("Level 12");
    Build();
    const uint64_t epoch = fonts.Atlas().Epoch();
    // Enough new glyphs at a large size to make the first page grow.
    TextMesh& big = AddLabel("关卡完成皮肤金币钥匙宝箱商店设置");
    big.SetResolution(200.0f);
    const Engine::TextDrawList list = Build();
    ASSERT_GT(fonts.Atlas().Epoch(), epoch);
    EXPECT_EQ(first.GetLayout().atlasEpoch, fonts.Atlas().Epoch());
    EXPECT_EQ(big.GetLayout().atlasEpoch, fonts.Atlas().Epoch());
    EXPECT_GE(list.layouts, 2);
}

TEST_F(TextMeshTest, BuildsQuadsFacingTheCameraInSortedBatches) {
    TextMesh& nearLabel = AddLabel("x2", Engine::Vector3(0.0f, 0.0f, 5.0f));
    TextMesh& farLabel = AddLabel("+10", Engine::Vector3(0.0f, 0.0f, 20.0f));
    AddLabel("", Engine::Vector3(0.0f)); // empty: skipped
    TextMesh& hidden = AddLabel("-5");
    hidden.color.w = 0.0f;

    Engine::TextDrawList list = Build();
    EXPECT_EQ(list.labels, 2);
    ASSERT_EQ(list.batches.size(), 1u); // one atlas page, one batch
    EXPECT_EQ(list.vertices.size(), (3u + 2u) * Engine::TextBatchBuilder::VERTICES_PER_QUAD);
    // Far to near: "+10" (z = 20) comes first.
    EXPECT_NEAR(list.vertices.front().position.z, 20.0f, 1e-4f);
    EXPECT_NEAR(list.vertices.back().position.z, 5.0f, 1e-4f);

    // A higher sorting order draws later whatever the depth.
    farLabel.sortingOrder = 1;
    list = Build();
    EXPECT_NEAR(list.vertices.front().position.z, 5.0f, 1e-4f);

    // A camera looking along +X from the side: camera-facing quads lie in its right/up plane.
    view.cameraRight = Engine::Vector3(0.0f, 0.0f, -1.0f);
    view.cameraForward = Engine::Vector3(1.0f, 0.0f, 0.0f);
    farLabel.SetEnabled(false);
    list = Build();
    for (const Engine::TextVertex& vertex : list.vertices) {
        EXPECT_NEAR(vertex.position.x, 0.0f, 1e-4f);
    }
    // A fixed label stays in its own XY plane, scaled with its object.
    nearLabel.faceCamera = false;
    nearLabel.GetTransform().SetLocalScale(Engine::Vector3(2.0f));
    list = Build();
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const Engine::TextVertex& vertex : list.vertices) {
        EXPECT_NEAR(vertex.position.z, 5.0f, 1e-4f);
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
    }
    EXPECT_NEAR(maxX - minX,
                2.0f * (nearLabel.GetLayout().quads.back().max.x - nearLabel.GetLayout().quads.front().min.x),
                1e-3f);
    EXPECT_EQ(list.vertices.front().color, 0xFFFFFFFFu);
}

} // namespace
