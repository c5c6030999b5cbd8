// Gathering and batching without GL: what the GPU will be asked to draw, and how many calls.
#include "engine/render/DrawListBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace {

using namespace Engine;

// Returns a new material each time. Renderers share a batch only if they share the material
// object, so tests that expect batching reuse one result.
std::shared_ptr<Material> MakeMaterial(const Color& colour, RenderMode mode = RenderMode::Opaque) {
    auto material = std::make_shared<Material>();
    material->SetColor(colour);
    material->renderMode = mode;
    return material;
}

class DrawListBuilderTest : public ::testing::Test {
protected:
    // RenderSettings is shared by the whole process, so it is put back for the next test.
    void TearDown() override { RenderSettings::Reset(); }

    // The mesh may be null, which one test uses to show that such a renderer is skipped.
    MeshRenderer& Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                      const Vector3& position = Vector3(0.0f)) {
        GameObject& object = world.CreateGameObject("Drawn");
        object.GetTransform().SetPosition(position);
        object.AddComponent<MeshFilter>().SetMesh(mesh);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    // Gathers from the enabled renderers, so objects must be added before the call. The batches
    // point to their materials without owning them, so those must outlive the list.
    DrawList Build(bool perRenderer = false) {
        DrawListBuilder builder;
        builder.perRendererBatches = perRenderer;
        DrawList list;
        builder.Build(MeshRenderer::Enabled(), DrawListView{}, list);
        return list;
    }

    World world;
    std::shared_ptr<Mesh> boxA = RenderDemo::MakeBox(Vector3(1.0f));
    std::shared_ptr<Mesh> boxB = RenderDemo::MakeBox(Vector3(2.0f));
};

TEST_F(DrawListBuilderTest, BatchesByMeshAndMaterialAndShadowsByMesh) {
    const auto red = MakeMaterial({1, 0, 0, 1});
    const auto blue = MakeMaterial({0, 0, 1, 1});
    for (int i = 0; i < 100; ++i) {
        // The remainders by 2 and by 3 are independent, so all four pairs of mesh and material
        // occur: i = 0 to 3 gives A red, B blue, A blue and B red.
        Add(i % 2 == 0 ? boxA : boxB, i % 3 == 0 ? red : blue, Vector3(static_cast<float>(i), 0.0f, 0.0f));
    }
    const DrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 4u);
    // Shadows do not depend on colour, so batches that differ only in material merge, leaving one
    // for each mesh.
    ASSERT_EQ(list.shadows.size(), 2u);
    EXPECT_TRUE(list.transparent.empty());

    uint32_t drawn = 0;
    for (const DrawBatch& batch : list.opaque) {
        drawn += batch.instanceCount;
        // Every instance of a batch carries its material's colour and sits in the batch's range.
        for (uint32_t i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
            EXPECT_EQ(list.instances[i].color, batch.material->GetColor());
        }
    }
    EXPECT_EQ(drawn, 100u);
    EXPECT_EQ(list.shadows[0].instanceCount + list.shadows[1].instanceCount, 100u);
    // Four opaque and two shadow batches.
    EXPECT_EQ(list.BatchCount(), 6);
}

TEST_F(DrawListBuilderTest, PerRendererSwitchGivesEveryRendererItsOwnDrawCall) {
    const auto red = MakeMaterial({1, 0, 0, 1});
    for (int i = 0; i < 10; ++i) {
        Add(boxA, red);
    }
    // Ten equal boxes take one opaque and one shadow call when batched, and ten of each when every
    // renderer has its own.
    EXPECT_EQ(Build(false).BatchCount(), 2);
    EXPECT_EQ(Build(true).BatchCount(), 20);
}

TEST_F(DrawListBuilderTest, SkipsRenderersWithoutMeshOrDisabledAndHonoursShadowFlagAndTint) {
    const auto red = MakeMaterial({1, 0, 0, 1});
    // The first two renderers must drop out, one for its missing mesh and one for being disabled,
    // so only the third reaches the list.
    Add(nullptr, red);
    Add(boxA, red).SetEnabled(false);
    MeshRenderer& tinted = Add(boxA, red);
    tinted.castShadows = false;
    tinted.tint = Color(0.5f, 1.0f, 1.0f, 1.0f);
    const DrawList list = Build();
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].instanceCount, 1u);
    EXPECT_TRUE(list.shadows.empty());
    // The tint multiplies the material's colour channel by channel: red (1, 0, 0, 1) times (0.5,
    // 1, 1, 1).
    EXPECT_EQ(list.instances[0].color, Color(0.5f, 0.0f, 0.0f, 1.0f));
}

TEST_F(DrawListBuilderTest, TransparentSortsBySortingOrderThenFarToNear) {
    const auto glass = MakeMaterial({1, 1, 1, 0.5f}, RenderMode::Transparent);
    MeshRenderer& nearLabel = Add(boxA, glass, {0, 0, 2});
    nearLabel.sortingOrder = 1; // a label drawn over everything whatever its depth
    Add(boxA, glass, {0, 0, 5});
    Add(boxA, glass, {0, 0, 20});
    Add(boxB, glass, {0, 0, 10});
    const DrawList list = Build();
    // Drawn: 20 (A), 10 (B), then 5 and the label at 2 (both A, next to each other: one call).
    ASSERT_EQ(list.transparent.size(), 3u);
    EXPECT_EQ(list.transparent[2].instanceCount, 2u);
    const float expectedDepths[] = {20.0f, 10.0f, 5.0f, 2.0f};
    // The transparent batches lie one after another in the instance array, so counting on from the
    // first instance walks through the whole draw order.
    const uint32_t first = list.transparent[0].firstInstance;
    for (uint32_t i = 0; i < 4; ++i) {
        // Column 3 of the model matrix holds the translation, so its z tells which box this is.
        EXPECT_FLOAT_EQ(list.instances[first + i].model[3].z, expectedDepths[i]) << i;
    }
}

// Only neighbours in the sorted order may merge. Joining boxes with another one between them would
// break the order from far to near that blending needs.
TEST_F(DrawListBuilderTest, TransparentNeighboursOfOneMeshAndMaterialShareADrawCall) {
    const auto glass = MakeMaterial({1, 1, 1, 0.5f}, RenderMode::Transparent);
    Add(boxA, glass, {0, 0, 3});
    Add(boxA, glass, {0, 0, 4});
    const DrawList list = Build();
    ASSERT_EQ(list.transparent.size(), 1u);
    EXPECT_EQ(list.transparent[0].instanceCount, 2u);
}

// The renderer's promise for crowds: draw calls do not grow with the number of members. The demo
// at 1,000 and at 5,000 figures takes the same calls, at most its distinct (mesh, material) pairs
// of figures plus its distinct shadow meshes plus ten for everything else.
TEST(RenderDemoDrawCalls, SameDrawCallsForOneThousandAndFiveThousandFigures) {
    int counts[2] = {};
    const int members[2] = {1000, 5000};
    for (int run = 0; run < 2; ++run) {
        // Built inside the loop, so the first crowd is gone before the second one is gathered from
        // the list of enabled renderers.
        World world;
        RenderDemoDef def;
        def.memberCount = members[run];
        // Without this Update the figures would not have taken the run meshes that are counted
        // below.
        RenderDemo::Build(world, def).Update(); // members take their run frames
        DrawListBuilder builder;
        DrawList list;
        builder.Build(MeshRenderer::Enabled(), DrawListView{}, list);
        counts[run] = list.BatchCount() + 1; // and the sky

        std::set<std::pair<const Mesh*, const Material*>> figurePairs;
        std::set<const Mesh*> shadowMeshes;
        for (const DrawBatch& batch : list.opaque) {
            // The prefix picks out the figures' batches, so the rest of the scene does not count
            // towards the pairs.
            if (batch.mesh->Name().rfind("run_", 0) == 0) {
                figurePairs.insert({batch.mesh.get(), batch.material});
            }
        }
        for (const DrawBatch& batch : list.shadows) {
            shadowMeshes.insert(batch.mesh.get());
        }
        EXPECT_EQ(figurePairs.size(), 16u) << "8 run frames in 2 colours";
        EXPECT_LE(counts[run], static_cast<int>(figurePairs.size() + shadowMeshes.size()) + 10);
        // This test has no fixture to do the reset, so each run does its own.
        RenderSettings::Reset();
    }
    // Five times the figures, the same number of calls: the crowd may only make the instance
    // counts grow.
    EXPECT_EQ(counts[0], counts[1]);
    RecordProperty("drawCalls1000", counts[0]);
    RecordProperty("drawCalls5000", counts[1]);
}

} // namespace
