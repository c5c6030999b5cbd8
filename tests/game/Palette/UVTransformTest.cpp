/*
 * Checks that road tiles get texture coordinates from their world x and z, and that tiles of equal
 * orientation can still be drawn together. Tile() builds objects from one shared mesh and
 * material, a frame lets UVTransform run, and the test then reads back the meshes, the renderer
 * offsets and the resulting draw list.
 */
#include "game/Palette/UVTransform.h"

#include "GameDataFixture.h"
#include "engine/core/Rotation.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/MeshPrimitives.h"

namespace Tavrel::Palitra {
namespace {

class UVTransformTest : public TestSupport::GameDataFixture {
protected:
    // All tiles start from the same mesh and material pointers; without that, the shared-mesh and
    // batching checks would mean nothing.
    Engine::GameObject& Tile(const Engine::Vector3& position, float yaw) {
        Engine::GameObject& tile = Engine::GameObject::Create("Tile");
        tile.GetTransform().SetPosition(position);
        tile.GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, yaw, 0.0f));
        tile.AddComponent<Engine::MeshFilter>().SetMesh(road);
        tile.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
        tile.AddComponent<UVTransform>();
        return tile;
    }

    // The texture coordinate vertex `index` of `tile` draws with, the renderer's offset included.
    static Engine::Vector2 DrawnUv(const Engine::GameObject& tile, size_t index) {
        const auto& mesh = *tile.GetComponent<Engine::MeshFilter>()->GetMesh();
        // The drawn coordinate is split in two: a mesh part that tiles can share and a
        // per-renderer offset.
        return mesh.Uvs()[index] + tile.GetComponent<Engine::MeshRenderer>()->uvOffset;
    }

    std::shared_ptr<Engine::Mesh> road = std::make_shared<Engine::Mesh>(Engine::MeshPrimitives::Cube());
    std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>("road");
};

TEST_F(UVTransformTest, TilesAreMappedFromAboveAndStayInOneBatch) {
    Engine::GameObject& a = Tile({0.0f, 0.0f, 0.0f}, 0.0f);
    Engine::GameObject& b = Tile({3.0f, 0.0f, 10.0f}, 0.0f);
    Engine::GameObject& turned = Tile({-2.0f, 0.0f, 20.0f}, 90.0f);
    RunFrames(1);

    for (Engine::GameObject* tile : {&a, &b, &turned}) {
        const auto& mesh = *tile->GetComponent<Engine::MeshFilter>()->GetMesh();
        const Engine::Matrix4x4& model = tile->GetTransform().GetLocalToWorldMatrix();
        const auto* uv = tile->GetComponent<UVTransform>();
        EXPECT_EQ(uv->offsetUV, Engine::Vector2(-uv->pos.x, -uv->pos.z));
        for (size_t i = 0; i < mesh.Vertices().size(); ++i) {
            // The w of 1 makes the matrix apply the tile's translation as well as its rotation.
            const Engine::Vector3 world(model * Engine::Vector4(mesh.Vertices()[i], 1.0f));
            // With pos (3, 0, 10) the offset is (-3, -10), so a vertex at world x 3.5, z 10.5 maps
            // to (0.5, 0.5).
            const Engine::Vector2 expected = Engine::Vector2(world.x, world.z) + uv->offsetUV;
            EXPECT_NEAR(glm::distance(DrawnUv(*tile, i), expected), 0.0f, 1e-4f) << "vertex " << i;
        }
    }
    const auto& shared = a.GetComponent<Engine::MeshFilter>()->GetMesh();
    EXPECT_NE(shared, road) << "the source mesh is left alone";
    EXPECT_EQ(b.GetComponent<Engine::MeshFilter>()->GetMesh(), shared) << "one mesh per orientation";
    EXPECT_NE(turned.GetComponent<Engine::MeshFilter>()->GetMesh(), shared);

    Engine::DrawListBuilder builder;
    Engine::DrawList list;
    // The turned tile is left out because it has a mesh of its own. The other two differ only in
    // transform and renderer offset, which must not split the batch.
    builder.Build({a.GetComponent<Engine::MeshRenderer>(), b.GetComponent<Engine::MeshRenderer>()}, {}, list);
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque.front().instanceCount, 2u);
}

} // namespace
} // namespace Tavrel::Palitra
