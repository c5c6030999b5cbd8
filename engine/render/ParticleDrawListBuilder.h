#pragma once
// ParticleDrawListBuilder: gathers the live particles of the enabled particle systems into
// camera-ready instances, batched by material — the CPU half of particle drawing, with no GL,
// so tests and benchmarks run it anywhere. Particles of local-space systems are placed through
// their object's transform. Colour and size over lifetime come from LIFETIME_STEPS + 1 samples
// per system, blended linearly (ParticleSystem::CurrentColor gives the exact value). The builder
// keeps its buffers between frames, so a steady frame does not allocate. Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/render/ParticleDrawList.h"

#include <array>
#include <vector>

namespace Engine {

class ParticleSystem;

class ParticleDrawListBuilder {
public:
    /// Fills `out` (cleared first) from `systems`, leaving out those drawn elsewhere;
    /// `cameraPosition` and `cameraForward` (unit) order the batches far to near.
    void Build(const std::vector<ParticleSystem*>& systems, const Vector3& cameraPosition,
               const Vector3& cameraForward, ParticleDrawList& out);

    /// Samples of the over-lifetime settings per system.
    static constexpr int LIFETIME_STEPS = 64;

private:
    void AddParticles(const ParticleSystem& system, ParticleDrawList& out);

    struct Entry {
        const ParticleSystem* system;
        const Material* material;
        int sortingOrder;
        float depth;
    };
    struct Group {
        const Material* material;
        int sortingOrder;
        float farthest;
        uint32_t firstEntry;
        uint32_t entryCount;
    };

    std::vector<Entry> _entries;
    std::vector<Group> _groups;
    std::array<Color, LIFETIME_STEPS + 1> _colorTable{};
    std::array<float, LIFETIME_STEPS + 1> _sizeTable{};
};

} // namespace Engine
