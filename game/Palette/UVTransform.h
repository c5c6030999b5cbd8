#pragma once
// UVTransform: maps a road tile's texture from above, in world axes and world units, when it first
// runs. The texture coordinate of a vertex is its world (x, z), and the tile's `_MainTex` offset is
// (−x, −z) of the tile's own world position (`offsetUV`).
//
// Without breaking instancing: the world (x, z) of a vertex is the tile's world (x, z) plus its
// rotated and scaled local position, so the mesh gets the second part — one shared mesh per source
// mesh and tile orientation, whatever the tile's position — and the tile's renderer gets the rest,
// `offset` = (x, z) + `offsetUV`, as its per-instance texture offset (MeshRenderer::uvOffset).
// Tiles of one mesh, orientation and material therefore stay in one draw batch. The result is
// the same texture coordinate a mesh of its own per tile would carry. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tavrel::Palitra {

class UVTransform final : public Engine::Component {
public:
    void Start() override;

    /// Tests only: forgets the projected meshes made so far.
    static void ClearForTests();

    static void Reflect(Engine::TypeBuilder<UVTransform>& type) {
        type.Field("rend", &UVTransform::rend).Field("meshFilter", &UVTransform::meshFilter);
    }

    Engine::Ref<Engine::MeshRenderer> rend;     // unset: the renderer on its own object
    Engine::Ref<Engine::MeshFilter> meshFilter; // unset: the filter on its own object
    Engine::Vector3 pos{0.0f};                  // the tile's world position when it ran
    Engine::Vector2 offsetUV{0.0f};             // the `_MainTex` offset the rule gives the tile: (−x, −z)
    Engine::Vector2 offset{0.0f};               // what the renderer adds per instance: (x, z) + offsetUV
};

} // namespace Tavrel::Palitra
