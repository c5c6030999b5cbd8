#pragma once
// Leader: keeps the banner carrier at the front of its crowd and on the crowd's centre line.
// Added by Human::SetupLeader(true) and removed by SetupLeader(false).
//
// Each physics step, unless its member fights: probes a sphere of radius 1 on layer "PLAYER";
// when the foremost collider found (largest world z, first of equals) is not its own and lies
// ahead of it, the leader moves to (crowd anchor x, own y, that z). On its first contact with
// any object under a Boss, its body becomes kinematic. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <unordered_set>
#include <vector>

namespace Engine {
class Collider;
}

namespace Tavrel {

class Crowd;
class Human;

class Leader final : public Engine::Component {
public:
    static constexpr float _radiusOverlap = 1.0f;
    static constexpr float _offsetZ = 0.0f;

    Leader() = default;
    /// Copies start with empty probe results and no touched objects.
    Leader(const Leader& other) : Component(other) {}

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    static void Reflect(Engine::TypeBuilder<Leader>& /*type*/) {}

private:
    std::vector<Engine::Collider*> _humansOverlap; // scratch of the probe, valid within one step
    Engine::Ref<Crowd> _crowd;
    Engine::Ref<Human> _human;
    std::unordered_set<uint32_t> _hashTouched; // instance ids of objects already touched
    int _playerMask = 0;
};

} // namespace Tavrel
