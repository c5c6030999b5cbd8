#pragma once
// ParticleRenderer: draws the live particles of the enabled particle systems for one camera — the
// GPU half of particle drawing, called by the Renderer after the opaque and transparent meshes.
// Each particle is an instance of one camera-facing square; each batch of ParticleDrawList (the
// systems sharing a material) is one instanced draw call, alpha-blended, depth-tested against the
// scene without writing depth. A null material draws the soft round particle generated here.
//
// Needs a current GL 3.3 core (or ES 3.0) context for its whole life. Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleDrawList.h"
#include "engine/render/ParticleDrawListBuilder.h"

#include <memory>

namespace Engine {

class GpuProgram;
class GpuResourceCache;
class Transform;
struct RenderStats;

class ParticleRenderer {
public:
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    /// False when the shader failed to build (logged); Render then draws nothing.
    bool IsReady() const;

    /// Draws every enabled system's particles as seen from `eye`; adds its draw calls to `stats`.
    void Render(const Matrix4x4& viewProjection, const Transform& eye, GpuResourceCache& cache,
                RenderStats& stats);

    /// The last camera's particle batches (for tests).
    const ParticleDrawList& LastDrawList() const { return _list; }

    /// The default particle: white, alpha falling smoothly from the centre to 0 at the rim.
    static std::shared_ptr<const Image> MakeSoftDisc(int size);

private:
    std::unique_ptr<GpuProgram> _program;
    std::shared_ptr<const Image> _softDisc;
    unsigned _vertexArray = 0;
    unsigned _cornerBuffer = 0;
    unsigned _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    ParticleDrawListBuilder _builder;
    ParticleDrawList _list;
};

} // namespace Engine
