#pragma once
// AttachedCrowd: a neutral crowd that joins the player's crowd when a "PLAYER" object enters its
// trigger volume: its members go to layer "PLAYER" and run, and from then on its anchor follows
// the host crowd's anchor at the offset it had, edging forward while a player object stays inside
// the volume (0.05 per physics step along its forward direction). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine

namespace Tavrel {

class Crowd;

class AttachedCrowd final : public Engine::Component {
public:
    /// The player-side crowd it joined, or nullptr.
    Crowd* CrowdHost() const;
    /// Moves every member of `targetCrowd` to layer "PLAYER" (`sourceCrowd` is not used).
    static void AttachLayerCrowd(Crowd* sourceCrowd, Crowd& targetCrowd);

    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<AttachedCrowd>& type);

private:
    Engine::Ref<Crowd> _crowdHost;
    Engine::Ref<Crowd> _crowd;
    Engine::Ref<Engine::Collider> _coll;
    Engine::Ref<Engine::Transform> _ancherFormation;
    Engine::Vector3 _offsetAttach{0.0f};
    bool _didAttach = false;
    int64_t _lastEdgeStep = -1;
};

} // namespace Tavrel
