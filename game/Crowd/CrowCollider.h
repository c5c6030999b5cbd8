#pragma once
// CrowCollider: a trigger volume that grows the sphere collider of each "PLAYER" collider that
// enters it (once per collider): each physics step radius += `_speed` × step until `_finishSize`,
// centre (0, radius + 0.5, 0). Other shapes are ignored. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <unordered_set>

namespace Engine {
class Collider;
class SphereCollider;
} // namespace Engine

namespace Tavrel {

class CrowCollider final : public Engine::Component {
public:
    CrowCollider() = default;
    CrowCollider(const CrowCollider& other)
        : Component(other), _speed(other._speed), _finishSize(other._finishSize) {}

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<CrowCollider>& type);

private:
    Engine::Routine Grow(Engine::Ref<Engine::SphereCollider> sphere);

    float _speed = 1.0f;
    float _finishSize = 1.0f;
    std::unordered_set<uint32_t> _touched; // instance ids of colliders already handled
};

} // namespace Tavrel
