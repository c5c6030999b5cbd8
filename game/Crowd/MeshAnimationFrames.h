#pragma once
// MeshAnimationFrames: the meshes of one skin's clips, resolved once through the art library and
// shared by every member that wears the skin. AssetMeshAnimation names its frames by id; turning
// ids into meshes per member would cost a map lookup per frame, so the animators ask Of(asset)
// and keep pointers to the resolved lists, which live (at a fixed address) for the whole run.
//
// A clip variant whose frames resolve to nothing (no art library) is dropped; a state with no
// variant left is empty and the animator then keeps its current clip. Main thread only.
#include "engine/render/AssetMeshAnimation.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace Tavrel {

class MeshAnimationFrames {
public:
    using Clip = std::vector<std::shared_ptr<Engine::Mesh>>; // the frames of one variant
    using State = std::vector<Clip>;                         // the variants of one state

    State idle;
    State run;
    State attack;
    State dance;
    State fall;

    /// The resolved frames of `asset`, built on first use and kept for the run.
    static const MeshAnimationFrames& Of(const Engine::AssetMeshAnimation& asset);
    /// Tests only: forgets every resolved asset (no animator may be running).
    static void ClearForTests();
};

} // namespace Tavrel
