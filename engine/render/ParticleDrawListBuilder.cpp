#include "engine/render/ParticleDrawListBuilder.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <functional>

namespace Engine {

void ParticleDrawListBuilder::Build(const std::vector<ParticleSystem*>& systems,
                                    const Vector3& cameraPosition, const Vector3& cameraForward,
                                    ParticleDrawList& out) {
    out.Clear();
    _entries.clear();
    _groups.clear();
    for (const ParticleSystem* system : systems) {
        if (system->ParticleCount() == 0) {
            continue;
        }
        const float depth = glm::dot(system->GetTransform().GetPosition() - cameraPosition, cameraForward);
        _entries.push_back({system, system->material.get(), system->sortingOrder, depth, 0});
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
            return std::less<const Material*>()(a.material, b.material);
        }
        return a.depth > b.depth;
    });
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        const Entry& entry = _entries[i];
        if (_groups.empty() || _groups.back().material != entry.material ||
            _groups.back().sortingOrder != entry.sortingOrder) {
            _groups.push_back({entry.material, entry.sortingOrder, entry.depth, i, 0});
        }
        ++_groups.back().entryCount; // entries are far to near, so the first one is the farthest
    }
    std::stable_sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.farthest > b.farthest;
    });

    for (const Group& group : _groups) {
        ParticleBatch batch;
        batch.material = group.material;
        batch.firstInstance = static_cast<uint32_t>(out.instances.size());
        for (uint32_t e = group.firstEntry; e < group.firstEntry + group.entryCount; ++e) {
            const ParticleSystem& system = *_entries[e].system;
            const bool local = system.simulationSpace == ParticleSimulationSpace::Local;
            const Matrix4x4& toWorld = system.GetTransform().GetLocalToWorldMatrix();
            for (const Particle& particle : system.Particles()) {
                ParticleInstance& instance = out.instances.emplace_back();
                instance.position =
                    local ? Vector3(toWorld * Vector4(particle.position, 1.0f)) : particle.position;
                instance.size = system.CurrentSize(particle);
                instance.color = system.CurrentColor(particle);
                instance.rotation = particle.rotation;
            }
        }
        batch.instanceCount = static_cast<uint32_t>(out.instances.size()) - batch.firstInstance;
        out.batches.push_back(batch);
    }
}

} // namespace Engine
