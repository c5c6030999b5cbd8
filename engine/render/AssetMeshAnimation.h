#pragma once
// AssetMeshAnimation: the mesh-swap clips of one figure skin, a data asset (`"type":
// "AssetMeshAnimation"`), one per skin. A clip variant is a MeshAnimationArray, the ordered
// meshes of its frames; a figure's animator shows them one after another, so animating a member
// costs one mesh assignment per frame interval. The asset baker writes one per skin
// (`data:figures/<Skin>`, under the generated root); designers may write their own.
//
// It lives in the engine, beside the meshes it names, so that the asset validator can check
// generated and designer clips alike (every mesh id must resolve) before any game code exists.
// Field names are the ones the designers use. Each state should hold at least one variant, each
// variant at least one mesh; the record itself does not enforce it (its users fall back).
// Shared by every member of a skin; read-only after loading. Main thread only.
#include "engine/assets/DataAsset.h"
#include "engine/assets/ReflectedData.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace Engine {

class AssetDatabase;

/// The frames of one clip variant.
struct MeshAnimationArray {
    std::vector<AssetRef<AssetKind::Mesh>> meshs;

    static void Reflect(TypeBuilder<MeshAnimationArray>& type) {
        type.Field("meshs", &MeshAnimationArray::meshs);
    }
};

class AssetMeshAnimation : public DataAsset {
public:
    std::vector<MeshAnimationArray> meshsIdle;
    std::vector<MeshAnimationArray> meshsRun;
    std::vector<MeshAnimationArray> meshsAttack;
    std::vector<MeshAnimationArray> meshsDance;
    std::vector<MeshAnimationArray> meshsFall;

    static void Reflect(TypeBuilder<AssetMeshAnimation>& type) {
        type.Field("meshsIdle", &AssetMeshAnimation::meshsIdle)
            .Field("meshsRun", &AssetMeshAnimation::meshsRun)
            .Field("meshsAttack", &AssetMeshAnimation::meshsAttack)
            .Field("meshsDance", &AssetMeshAnimation::meshsDance)
            .Field("meshsFall", &AssetMeshAnimation::meshsFall);
    }

    /// Registers the record with `assets` under "AssetMeshAnimation" (once per database; the game
    /// and the validator call it with the other types, before the first load).
    static void Register(AssetDatabase& assets);
};

} // namespace Engine
