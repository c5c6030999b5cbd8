/*
 * Turns the mesh ids of an animation asset into mesh pointers and hands out references to the
 * stored result. Of looks in a static map keyed by the asset's address and, on a miss, runs
 * Resolve for each state before storing the set.
 */
#include "game/Crowd/MeshAnimationFrames.h"

#include "engine/render/ArtLibrary.h"

#include <unordered_map>

namespace Tavrel {
namespace {

// Node-based: the frames of an asset keep their address while other assets are added.
std::unordered_map<const Engine::AssetMeshAnimation*, MeshAnimationFrames>& Resolved() {
    static std::unordered_map<const Engine::AssetMeshAnimation*, MeshAnimationFrames> resolved;
    return resolved;
}

MeshAnimationFrames::State Resolve(const std::vector<Engine::MeshAnimationArray>& variants) {
    MeshAnimationFrames::State state;
    if (!Engine::ArtLibrary::HasCurrent()) {
        return state;
    }
    Engine::ArtLibrary& art = Engine::ArtLibrary::Current();
    for (const Engine::MeshAnimationArray& variant : variants) {
        MeshAnimationFrames::Clip clip;
        clip.reserve(variant.meshs.size());
        for (const auto& mesh : variant.meshs) {
            // Unset frames are left out, so a variant of four frames with one unset becomes a clip
            // of three.
            if (mesh.IsSet()) {
                clip.push_back(art.GetMesh(mesh.Id()));
            }
        }
        if (!clip.empty()) {
            state.push_back(std::move(clip));
        }
    }
    return state;
}

} // namespace

// The result is stored even when it is empty, so the art library must be current before the first
// call for an asset.
const MeshAnimationFrames& MeshAnimationFrames::Of(const Engine::AssetMeshAnimation& asset) {
    auto found = Resolved().find(&asset);
    if (found == Resolved().end()) {
        MeshAnimationFrames frames;
        frames.idle = Resolve(asset.meshsIdle);
        frames.run = Resolve(asset.meshsRun);
        frames.attack = Resolve(asset.meshsAttack);
        frames.dance = Resolve(asset.meshsDance);
        frames.fall = Resolve(asset.meshsFall);
        found = Resolved().emplace(&asset, std::move(frames)).first;
    }
    return found->second;
}

void MeshAnimationFrames::ClearForTests() {
    Resolved().clear();
}

} // namespace Tavrel
