#pragma once
// MeshRenderer: draws its object's MeshFilter mesh with an array of materials (each material
// draws the whole mesh, in order).
//
// Shared material versus instance, the rule designers know:
// - `GetSharedMaterial()` / `GetSharedMaterials()` are the assets themselves: changing one
//   changes every renderer that holds it, and keeps them batched together.
// - `GetMaterial()` / `GetMaterials()` give this renderer its own copy on first access (made from
//   the shared one, kept from then on) and return it; changing it changes only this renderer,
//   which from then on draws in a batch of its own. Reading the property is enough to make the
//   copy, so code that only reads should read the shared material.
// - Setting shared materials replaces the copies as well.
// Enabled renderers on active objects are listed for the Renderer (OnEnable/OnDisable), so a
// frame gathers them without walking the scene. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

#include <memory>
#include <vector>

namespace Engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    /// Copies share the materials of the original (instances included, as a copied object does).
    MeshRenderer(const MeshRenderer& other);
    MeshRenderer& operator=(const MeshRenderer&) = delete;
    ~MeshRenderer() override;

    /// The first material as the asset (null when there is none).
    const std::shared_ptr<Material>& GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// The first material as this renderer's own copy, made on first access (a plain white
    /// material when there is none).
    Material& GetMaterial();
    /// Every material as this renderer's own copies.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();

    /// Drawn before (lower) or after (higher) other transparent renderers whatever their depth.
    int sortingOrder = 0;
    /// Casts a planar shadow on the road.
    bool castShadows = true;
    /// Multiplies `_Color` for this renderer only, without leaving the batch (default white).
    Color tint{1.0f};
    /// Added to the texture coordinates for this renderer only, without leaving the batch
    /// (after the material's `_MainTex` scale and offset; default none). Texture units.
    Vector2 uvOffset{0.0f};

    void OnEnable() override;
    void OnDisable() override;

    /// The MeshFilter on the same object, or null (looked up once and remembered while it lives).
    MeshFilter* GetMeshFilter();

    /// Enabled renderers on active objects, in no particular order (the Renderer reads it).
    static const std::vector<MeshRenderer*>& Enabled();

    static void Reflect(TypeBuilder<MeshRenderer>& type);

private:
    void MakeInstance(size_t slot);

    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _instanced; // per slot: already this renderer's own copy
    int _listIndex = -1;
    Ref<MeshFilter> _filter;
};

} // namespace Engine
