/*
 * Turns a list of particle systems into one flat instance array plus batches that index ranges of
 * it. Build filters the systems into entries, sorts them so equal keys touch, folds each run into
 * a group, then sorts the groups into drawing order. Only then does AddParticles append instances,
 * so every batch covers one contiguous range. Entries, groups and the lifetime tables are scratch
 * members overwritten as the work proceeds, so one builder cannot run two builds at once.
 */
#include "engine/render/ParticleDrawListBuilder.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <functional>
#include <span>

namespace Engine {

void ParticleDrawListBuilder::Build(const std::vector<ParticleSystem*>& systems,
                                    const Vector3& cameraPosition, const Vector3& cameraForward,
                                    ParticleDrawList& out) {
    out.Clear();
    _entries.clear();
    _groups.clear();
    for (const ParticleSystem* system : systems) {
        if (system->ParticleCount() == 0 || system->IsDrawnElsewhere()) {
            continue;
        }
        // Signed distance along the view direction to the system's origin, not to its particles;
        // it is negative behind the camera.
        const float depth = glm::dot(system->GetTransform().GetPosition() - cameraPosition, cameraForward);
        _entries.push_back({system, system->material.get(), system->sortingOrder, depth});
    }
    if (_entries.empty()) {
        return;
    }

    // Systems of one (sortingOrder, material) next to each other, far to near within the group.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.material != b.material) {
            // Pointer order means nothing visually, it only makes equal materials adjacent.
            // std::less guarantees a total order over unrelated pointers, which the built-in <
            // does not.
            return std::less<const Material*>()(a.material, b.material);
        }
        return a.depth > b.depth;
    });
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        const Entry& entry = _entries[i];
        if (_groups.empty() || _groups.back().material != entry.material ||
            _groups.back().sortingOrder != entry.sortingOrder) {
            // Batching outranks depth: with equal sortingOrder, material A at depths 9 and 4 and B
            // at 6 give groups of farthest 9 and 6, so A's system at 4 is drawn before B's.
            _groups.push_back({entry.material, entry.sortingOrder, entry.depth, i, 0});
        }
        ++_groups.back().entryCount; // entries are far to near, so the first one is the farthest
    }
    // std::sort, not stable_sort, which allocates a buffer every frame; firstEntry breaks ties.
    std::sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.farthest != b.farthest) {
            return a.farthest > b.farthest;
        }
        return a.firstEntry < b.firstEntry;
    });

    for (const Group& group : _groups) {
        ParticleBatch batch;
        batch.material = group.material;
        // Taken before the group's particles are appended; the count below is the growth since
        // then.
        batch.firstInstance = static_cast<uint32_t>(out.instances.size());
        for (uint32_t e = group.firstEntry; e < group.firstEntry + group.entryCount; ++e) {
            AddParticles(*_entries[e].system, out);
        }
        batch.instanceCount = static_cast<uint32_t>(out.instances.size()) - batch.firstInstance;
        out.batches.push_back(batch);
    }
}

void ParticleDrawListBuilder::AddParticles(const ParticleSystem& system, ParticleDrawList& out) {
    // The over-lifetime settings are sampled once per system into tables; each particle then
    // blends the two samples around its age instead of walking the keys.
    const bool colours = system.colorOverLifetime.has_value();
    const bool sizes = system.sizeOverLifetime.has_value();
    for (int i = 0; i <= LIFETIME_STEPS; ++i) {
        const float age = static_cast<float>(i) / static_cast<float>(LIFETIME_STEPS);
        // Without a setting the table holds white or 1, so the multiplications below leave the
        // particle's start values unchanged.
        _colorTable[static_cast<size_t>(i)] = colours ? system.colorOverLifetime->Evaluate(age) : Color(1.0f);
        _sizeTable[static_cast<size_t>(i)] = sizes ? system.sizeOverLifetime->Evaluate(age) : 1.0f;
    }
    const bool local = system.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4& toWorld = system.GetTransform().GetLocalToWorldMatrix();
    const std::span<const Particle> particles = system.Particles();
    const size_t first = out.instances.size();
    // Resize before taking the pointer, since growing may move the storage.
    out.instances.resize(first + particles.size());
    ParticleInstance* instance = out.instances.data() + first;
    for (const Particle& particle : particles) {
        const float at = std::clamp(particle.AgeFraction(), 0.0f, 1.0f) * static_cast<float>(LIFETIME_STEPS);
        // Capped at 63 so that i + 1 stays inside the 65 samples. Age 0.3 gives at 19.2, below 19,
        // blend 0.2; age 1 gives below 63, blend 1, exactly the last sample.
        const int below = std::min(static_cast<int>(at), LIFETIME_STEPS - 1);
        const float blend = at - static_cast<float>(below);
        const size_t i = static_cast<size_t>(below);
        // The transform moves only the position; size and rotation ignore the object's scale and
        // rotation.
        instance->position = local ? Vector3(toWorld * Vector4(particle.position, 1.0f)) : particle.position;
        instance->size = particle.startSize * (_sizeTable[i] + (_sizeTable[i + 1] - _sizeTable[i]) * blend);
        instance->color =
            particle.startColor * (_colorTable[i] + (_colorTable[i + 1] - _colorTable[i]) * blend);
        instance->rotation = particle.rotation;
        ++instance;
    }
}

} // namespace Engine
