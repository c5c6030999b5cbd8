#pragma once
// MeshFilter: names the mesh its object draws. The mesh may change every frame (mesh-swap
// animation hands a figure the next pre-posed frame); swapping is a pointer copy, the renderer
// uploads each distinct mesh once. The mesh is shared (an asset or a mesh built by code) and
// kept alive by every filter that holds it. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    static void Reflect(TypeBuilder<MeshFilter>& type);

private:
    std::shared_ptr<Mesh> _mesh;
};

} // namespace Engine
