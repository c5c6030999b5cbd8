#pragma once
// ParticleDrawList: one camera's particles as the GPU will draw them — one instance per live
// particle (a camera-facing square) and batches of instances that share a material. Built by
// ParticleDrawListBuilder without any GL, drawn by ParticleRenderer. The material pointers are
// valid only within the frame that built the list.
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Material;

/// Per-particle data as the particle shader reads it.
struct ParticleInstance {
    Vector3 position{0.0f}; ///< world centre
    float size = 1.0f;      ///< metres across
    Color color{1.0f};
    float rotation = 0.0f; ///< degrees in the screen plane
};

struct ParticleBatch {
    /// Null: the engine's soft round particle.
    const Material* material = nullptr;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

struct ParticleDrawList {
    std::vector<ParticleInstance> instances;
    /// In drawing order: sortingOrder ascending, then the farthest system first. Systems that
    /// share a material and a sortingOrder share a batch (one draw call).
    std::vector<ParticleBatch> batches;

    void Clear() {
        instances.clear();
        batches.clear();
    }
};

} // namespace Engine
