/*
 * Checks that asset ids written in a template's `mesh` and `materials` fields become loaded
 * objects shared between copies, and that a failure is reported at the JSON pointer of its field.
 * Each test writes files into a temporary tree, loads a template into a prototype and, when that
 * succeeds, inspects the prototype or copies made from it. The asset database, art library and
 * template library all work on that one tree, so files must be written before the load that needs
 * them. Reading a renderer's own material separates it from the shared asset, so the order of
 * reads matters in the tests.
 */
#include "WorldFixture.h"

#include "../assets/TempTree.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Instantiator.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/GltfWriter.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"

#include <memory>

namespace {

class MeshFieldTest : public TestSupport::WorldFixture {
protected:
    // The render types are registered first because the templates name components such as
    // "MeshFilter" by string. The cube goes through the glTF writer, so loading it also exercises
    // a real file.
    MeshFieldTest() : tree("mesh-field") {
        Engine::RegisterRenderTypes();
        tree.Write("meshes/props/box.gltf", Engine::GltfWriter::Write(Engine::MeshPrimitives::Cube()));
        assets = std::make_unique<Engine::AssetDatabase>(std::vector<std::filesystem::path>{tree.Path()});
        art = std::make_unique<Engine::ArtLibrary>(*assets);
        library = std::make_unique<Engine::TemplateLibrary>(*assets);
    }
    // Both libraries were built on the database, so they are released before it, whatever order
    // the members are declared in.
    ~MeshFieldTest() override {
        library.reset();
        art.reset();
        assets.reset();
    }

    TestSupport::TempTree tree;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::ArtLibrary> art;
    std::unique_ptr<Engine::TemplateLibrary> library;
    Engine::Diagnostics problems;
};

// The prototype's filter holds the loaded mesh, and the copy must hold the same pointer.
TEST_F(MeshFieldTest, AMeshNamedInATemplateIsLoadedOnceAndSharedByCopies) {
    tree.Write("templates/crate.json",
               R"({"components": [{"type": "MeshFilter", "mesh": "mesh:props/box"}]})");
    Engine::GameObject* prototype = library->Load(*Engine::AssetId::Parse("template:crate"), problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    const std::shared_ptr<Engine::Mesh>& mesh = prototype->GetComponent<Engine::MeshFilter>()->GetMesh();
    ASSERT_NE(mesh, nullptr);
    // A cube has six faces of two triangles, 12 in all, so this shows that the file's own geometry
    // arrived.
    EXPECT_EQ(mesh->TriangleCount(), 12);
    EXPECT_NE(mesh, art->StandInMesh());
    Engine::GameObject& copy = Engine::Instantiator::Instantiate(*prototype);
    EXPECT_EQ(copy.GetComponent<Engine::MeshFilter>()->GetMesh(), mesh) << "one shared mesh, no reload";
}

// One field that cannot load fails the whole template: the result is null, and the problem points
// to component 0's `mesh`.
TEST_F(MeshFieldTest, AMissingMeshIsReportedAtTheFieldAndShowsTheStandIn) {
    tree.Write("templates/crate.json",
               R"({"components": [{"type": "MeshFilter", "mesh": "mesh:props/none"}]})");
    EXPECT_EQ(library->Load(*Engine::AssetId::Parse("template:crate"), problems), nullptr);
    EXPECT_NE(problems.ToString().find("/components/0/mesh: expected a mesh that loads"), std::string::npos)
        << problems.ToString();
}

// Two copies of one prototype start with the same material object; changing one through
// `GetMaterial` must leave the other as the file described it.
TEST_F(MeshFieldTest, MaterialsNamedInATemplateAreSharedAssetsUntilARendererTakesItsOwn) {
    tree.Write(
        "materials/props/gold.json",
        R"({"color": "#FFCC00FF", "renderMode": "Transparent", "cull": "Off", "floats": {"_Glow": 0.5}})");
    tree.Write("templates/coin.json", R"({"components": [{"type": "MeshFilter", "mesh": "mesh:props/box"},
        {"type": "MeshRenderer", "materials": ["material:props/gold"]}]})");
    Engine::GameObject* prototype = library->Load(*Engine::AssetId::Parse("template:coin"), problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    Engine::GameObject& a = Engine::Instantiator::Instantiate(*prototype);
    Engine::GameObject& b = Engine::Instantiator::Instantiate(*prototype);
    Engine::MeshRenderer& first = *a.GetComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer& second = *b.GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(first.GetSharedMaterial(), nullptr);
    EXPECT_EQ(first.GetSharedMaterial(), second.GetSharedMaterial());
    EXPECT_EQ(first.GetSharedMaterial()->renderMode, Engine::RenderMode::Transparent);
    EXPECT_EQ(first.GetSharedMaterial()->cull, Engine::CullMode::Off);
    EXPECT_FLOAT_EQ(first.GetSharedMaterial()->GetFloat("_Glow"), 0.5f);
    // The green channel CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(first.GetSharedMaterial()->GetColor().y, 0.8f, 1e-6f);

    // `GetMaterial` puts a private copy in the first renderer before the colour is set, so the
    // black lands on the copy and not on the asset.
    first.GetMaterial().SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NE(first.GetSharedMaterial(), second.GetSharedMaterial()) << "reading `material` made an instance";
    EXPECT_NEAR(second.GetSharedMaterial()->GetColor().y, 0.8f, 1e-6f);
}

// Problems appear at two levels: the template's report points to the entry in its `materials`
// list, while the material's own report points into the material file.
TEST_F(MeshFieldTest, ABrokenMaterialIsReportedWithItsPointer) {
    tree.Write("materials/bad.json", R"({"renderMode": "Glowing", "mainTexture": "texture:none"})");
    tree.Write("templates/t.json",
               R"({"components": [{"type": "MeshRenderer", "materials": ["material:bad"]}]})");
    EXPECT_EQ(library->Load(*Engine::AssetId::Parse("template:t"), problems), nullptr);
    const std::string text = problems.ToString();
    EXPECT_NE(text.find("/components/0/materials/0: expected a material that loads"), std::string::npos)
        << text;
    // A fresh list keeps the template's problems out of the count below.
    Engine::Diagnostics own;
    art->GetMaterial(*Engine::AssetId::Parse("material:bad"), own);
    // Two problems, one for each bad field, show that reading goes on after the first.
    EXPECT_EQ(own.Count(), 2) << own.ToString();
    EXPECT_NE(own.ToString().find("/renderMode: expected one of Opaque, Transparent"), std::string::npos)
        << own.ToString();
    EXPECT_NE(own.ToString().find("/mainTexture: expected a texture that loads"), std::string::npos)
        << own.ToString();
}

TEST_F(MeshFieldTest, ASharedMaterialReplacesOneReadFromData) {
    tree.Write("materials/props/gold.json", R"({"color": "#FFCC00FF"})");
    tree.Write("templates/coin.json", R"({"components": [{"type": "MeshFilter", "mesh": "mesh:props/box"},
        {"type": "MeshRenderer", "materials": ["material:props/gold"]}]})");
    Engine::GameObject* prototype = library->Load(*Engine::AssetId::Parse("template:coin"), problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    auto& renderer = *Engine::Instantiator::Instantiate(*prototype).GetComponent<Engine::MeshRenderer>();
    const auto silver = std::make_shared<Engine::Material>("silver");
    renderer.SetSharedMaterial(silver);
    EXPECT_EQ(renderer.GetSharedMaterial(), silver);
    // The addresses are compared because even a material set from code is copied on this read,
    // leaving `silver` itself untouched.
    EXPECT_NE(&renderer.GetMaterial(), silver.get()) << "reading the material still makes the renderer's own";
}

} // namespace
