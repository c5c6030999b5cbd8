// The shared material versus the per-renderer instance.
#include "engine/render/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// Follows one asset through two renderers: shared at first, then copied for the first renderer,
// then shared again.
TEST(MeshRendererMaterials, ReadingMaterialMakesAnInstanceOnceWhileSharedEditsReachEveryone) {
    World world;
    auto asset = std::make_shared<Material>("Crowd");
    MeshRenderer& first = world.CreateGameObject("A").AddComponent<MeshRenderer>();
    MeshRenderer& second = world.CreateGameObject("B").AddComponent<MeshRenderer>();
    first.SetSharedMaterial(asset);
    second.SetSharedMaterial(asset);

    // Editing the shared material changes both renderers.
    second.GetSharedMaterial()->SetColor({0, 1, 0, 1});
    EXPECT_EQ(first.GetSharedMaterial()->GetColor(), Color(0, 1, 0, 1));

    // Reading `material` gives the first renderer its own copy, once.
    Material& own = first.GetMaterial();
    // After the read, the shared getter returns the copy too, so the asset is no longer reachable
    // through this renderer.
    EXPECT_NE(first.GetSharedMaterial().get(), asset.get());
    // The second read returns the same object; a new copy each time would lose earlier edits and
    // leave `own` stale.
    EXPECT_EQ(&first.GetMaterial(), &own);
    // The copy starts from the asset's state at the time of the read, including the green set
    // above.
    EXPECT_EQ(own.GetColor(), Color(0, 1, 0, 1));
    own.SetColor({1, 0, 0, 1});
    EXPECT_EQ(asset->GetColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(second.GetSharedMaterial().get(), asset.get());

    // Setting the shared material again drops the copy.
    first.SetSharedMaterial(asset);
    EXPECT_EQ(first.GetSharedMaterial().get(), asset.get());
    // With the old copy dropped, the next read makes a new one instead of handing out the asset.
    EXPECT_NE(&first.GetMaterial(), asset.get());
}

// The null check has to come before `GetMaterial`, because that read creates the instance and
// stores it in the renderer.
TEST(MeshRendererMaterials, MaterialOfARendererWithoutOneIsAPlainWhiteInstance) {
    World world;
    MeshRenderer& renderer = world.CreateGameObject("A").AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.GetSharedMaterial(), nullptr);
    EXPECT_EQ(renderer.GetMaterial().GetColor(), Color(1.0f));
    EXPECT_NE(renderer.GetSharedMaterial(), nullptr);
}

// An unset colour reads as white and an unset float as 0. `HasProperty` accepts "_MainTex" even
// though no texture was assigned.
TEST(MeshRendererMaterials, NamedPropertiesReadDefaultsWhenUnknown) {
    Material material;
    EXPECT_EQ(material.GetColor("_TintColor"), Color(1.0f));
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.0f);
    material.SetFloat("_Glossiness", 0.25f);
    material.SetColor("_EmissionColor", {0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_EQ(material.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_FALSE(material.HasProperty("_Unknown"));
}

TEST(MeshRendererList, EnabledListFollowsEnableDisableAndDestroy) {
    World world;
    // The list is reached without a world, so the test counts from whatever it already holds.
    const size_t before = MeshRenderer::Enabled().size();
    GameObject& a = world.CreateGameObject("A");
    MeshRenderer& renderer = a.AddComponent<MeshRenderer>();
    GameObject& b = world.CreateGameObject("B");
    b.AddComponent<MeshRenderer>();
    EXPECT_EQ(MeshRenderer::Enabled().size(), before + 2);
    renderer.SetEnabled(false);
    EXPECT_EQ(MeshRenderer::Enabled().size(), before + 1);
    // The object is active already; the count below shows that this adds no second entry.
    a.SetActive(true);
    renderer.SetEnabled(true);
    b.SetActive(false);
    ASSERT_EQ(MeshRenderer::Enabled().size(), before + 1);
    // With `b` inactive, the entry at the end must be the renderer that was enabled again.
    EXPECT_EQ(MeshRenderer::Enabled().back(), &renderer);
    // Destroying the object must take its renderer out, or the list would keep a dangling pointer.
    world.DestroyImmediate(&a);
    EXPECT_EQ(MeshRenderer::Enabled().size(), before);
}

} // namespace
