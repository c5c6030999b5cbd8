/*
 * Gives road tiles texture coordinates taken from their placement in the world while letting tiles
 * share meshes. At start a tile looks up its mesh and orientation in a program-wide cache, which
 * copies and projects the mesh on the first request. The tile then swaps the shared copy into its
 * filter and passes the remaining offset to its renderer.
 */
#include "game/Palette/UVTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <array>
#include <map>
#include <memory>

namespace Tavrel::Palitra {
namespace {

// One projected mesh per source mesh and rotation-and-scale of the tiles that use it.
struct ProjectionKey {
    const Engine::Mesh* source;
    std::array<float, 9> linear;
    // Floats are compared exactly, so tiles whose matrices differ even slightly get separate
    // meshes.
    bool operator<(const ProjectionKey& other) const {
        return source != other.source ? source < other.source : linear < other.linear;
    }
};

struct Projection {
    std::shared_ptr<Engine::Mesh> source; // keeps the key's address from being reused
    std::shared_ptr<Engine::Mesh> projected;
};

std::map<ProjectionKey, Projection>& Projections() {
    static std::map<ProjectionKey, Projection> projections;
    return projections;
}

const std::shared_ptr<Engine::Mesh>& Projected(const std::shared_ptr<Engine::Mesh>& source,
                                               const Engine::Matrix4x4& localToWorld) {
    // Only the upper 3x3 part enters the key; the translation is left out, so tiles that differ
    // only in position find the same entry.
    ProjectionKey key{source.get(), {}};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            key.linear[static_cast<size_t>(column * 3 + row)] = localToWorld[column][row];
        }
    }
    auto found = Projections().find(key);
    if (found == Projections().end()) {
        // The copy leaves the source mesh, which other objects may use, with its own coordinates.
        // With a scale of 2 and no rotation, vertex (1, 0, 3) gets (2, 6).
        auto mesh = std::make_shared<Engine::Mesh>(*source);
        const glm::mat3 linear(localToWorld);
        std::vector<Engine::Vector2> uvs;
        uvs.reserve(source->Vertices().size());
        for (const Engine::Vector3& vertex : source->Vertices()) {
            const Engine::Vector3 relative = linear * vertex; // world position minus the tile's
            uvs.emplace_back(relative.x, relative.z);
        }
        mesh->SetUvs(std::move(uvs));
        mesh->SetName(source->Name() + " (projected)");
        found = Projections().emplace(key, Projection{source, std::move(mesh)}).first;
    }
    return found->second.projected;
}

} // namespace

void UVTransform::Start() {
    if (!rend) {
        rend = Engine::Ref<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>());
    }
    if (!meshFilter) {
        meshFilter = Engine::Ref<Engine::MeshFilter>(GetComponent<Engine::MeshFilter>());
    }
    pos = GetTransform().GetPosition();
    offsetUV = Engine::Vector2(-pos.x, -pos.z);
    // The two parts cancel: a tile at (3, 0, 5) has offsetUV (-3, -5) and offset (0, 0).
    offset = Engine::Vector2(pos.x, pos.z) + offsetUV;
    Engine::MeshFilter* filter = meshFilter.Get();
    if (filter != nullptr && filter->GetMesh() != nullptr) {
        filter->SetMesh(Projected(filter->GetMesh(), GetTransform().GetLocalToWorldMatrix()));
    }
    if (Engine::MeshRenderer* renderer = rend.Get()) {
        renderer->uvOffset = offset;
    }
}

void UVTransform::ClearForTests() {
    Projections().clear();
}

} // namespace Tavrel::Palitra
