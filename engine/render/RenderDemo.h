#pragma once
// RenderDemo: the `render-demo` scene, built in code — a bright road into the distance with
// posts and two gates (translucent side panels), a blob of running figures in the player's blue
// and an enemy blob in red coming the other way, a sky gradient, sun light and planar shadows.
// Figures are animated by swapping eight pre-posed run meshes, each member at its own phase, so
// the scene shows what a crowd costs the renderer: draw calls per (frame mesh, material), not per
// member. Used by `vornly --screenshot`, the render tests and the render benchmark.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class World;

struct RenderDemoDef {
    /// Figures in both blobs together (70% the player's, 30% the enemy's).
    int memberCount = 1000;
    /// Pre-posed run frames the figures cycle through.
    int runFrames = 8;
    /// Run frames per second.
    float framesPerSecond = 14.0f;
    /// Forward speed of the player's blob, units per second (the enemy comes at the same speed).
    float runSpeed = 3.0f;
    /// The skin whose baked run clip (`mesh:figures/<skin>/run_a_00` ...) the figures wear when an
    /// asset database is current and has it; otherwise simple block figures built in code.
    std::string skin = "Default";
    /// Figures as one triangle per run frame (same renderers, batches and draw calls): lets a
    /// benchmark on a software GL driver measure submission rather than vertex shading.
    bool stubFigures = false;
};

class RenderDemo : public Component {
public:
    RenderDemo() = default;
    RenderDemo(const RenderDemo&) = default;

    /// Builds the scene's objects (camera, light, road, props, crowds) into the active scene and
    /// returns the object that animates them.
    static RenderDemo& Build(World& world, const RenderDemoDef& def = {});

    /// The figure run meshes (frame 0 … runFrames − 1), about 1 unit tall, feet at y = 0, facing +Z.
    static std::vector<std::shared_ptr<Mesh>> MakeRunFrames(int frames);
    /// The baked run clip of a skin from the current asset database, or empty when any frame is
    /// missing (each frame is one shared mesh).
    static std::vector<std::shared_ptr<Mesh>> LoadRunFrames(const std::string& skin, int frames);
    /// An axis-aligned box mesh with flat normals, `colour` on every vertex.
    static std::shared_ptr<Mesh> MakeBox(const Vector3& size, const Color& colour = Color(1.0f));

    void Update() override;

private:
    struct Member {
        Ref<MeshFilter> filter;
        float phase;
    };

    RenderDemoDef _def;
    std::vector<std::shared_ptr<Mesh>> _frames;
    std::vector<Member> _members;
    Ref<Transform> _playerCrowd;
    Ref<Transform> _enemyCrowd;
};

} // namespace Engine
