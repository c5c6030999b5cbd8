#pragma once
// RenderStats: what the last frame cost the GPU side, for the debug panel, tests and benchmarks.
namespace Engine {

struct RenderStats {
    /// Every draw call issued (sky, batches, shadows, transparent objects), all cameras.
    int drawCalls = 0;
    /// Draw calls of shadow batches (included in drawCalls).
    int shadowDrawCalls = 0;
    /// Renderers drawn (each counted once per material).
    int instances = 0;
    /// Mesh uploads this frame (first draw of a mesh or a changed mesh).
    int meshUploads = 0;
};

} // namespace Engine
