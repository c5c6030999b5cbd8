#include "WorldFixture.h"

#include "../assets/TempTree.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Instantiator.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/GltfWriter.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderTypes.h"

#include <memory>

namespace {

class MeshFieldTest : public TestSupport::WorldFixture {
protected:
    MeshFieldTest() : tree("mesh-field") {
        Engine::RegisterRenderTypes();
        tree.Write("meshes/props/box.gltf", Engine::GltfWriter::Write(Engine::MeshPrimitives::Cube()));
        assets = std::make_unique<Engine::AssetDatabase>(std::vector<std::filesystem::path>{tree.Path()});
        art = std::make_unique<Engine::ArtLibrary>(*assets);
        library = std::make_unique<Engine::TemplateLibrary>(*assets);
    }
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

TEST_F(MeshFieldTest, AMeshNamedInATemplateIsLoadedOnceAndSharedByCopies) {
    tree.Write("templates/crate.json",
               R"({"components": [{"type": "MeshFilter", "mesh": "mesh:props/box"}]})");
    Engine::GameObject* prototype = library->Load(*Engine::AssetId::Parse("template:crate"), problems);
    ASSERT_NE(prototype, nullptr) << problems.ToString();
    const std::shared_ptr<Engine::Mesh>& mesh = prototype->GetComponent<Engine::MeshFilter>()->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->TriangleCount(), 12);
    EXPECT_NE(mesh, art->StandInMesh());
    Engine::GameObject& copy = Engine::Instantiator::Instantiate(*prototype);
    EXPECT_EQ(copy.GetComponent<Engine::MeshFilter>()->GetMesh(), mesh) << "one shared mesh, no reload";
}

TEST_F(MeshFieldTest, AMissingMeshIsReportedAtTheFieldAndShowsTheStandIn) {
    tree.Write("templates/crate.json",
               R"({"components": [{"type": "MeshFilter", "mesh": "mesh:props/none"}]})");
    EXPECT_EQ(library->Load(*Engine::AssetId::Parse("template:crate"), problems), nullptr);
    EXPECT_NE(problems.ToString().find("/components/0/mesh: expected a mesh that loads"), std::string::npos)
        << problems.ToString();
}

} // namespace
