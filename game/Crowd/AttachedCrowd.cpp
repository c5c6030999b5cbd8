/*
 * Ties this crowd to the one whose player-layer collider enters its trigger. OnTriggerEnter
 * performs the join once and records the host's transform and an offset; OnTriggerStay then pushes
 * that offset forward in physics steps, and Update rebuilds the position from anchor plus offset
 * each frame.
 */
#include "game/Crowd/AttachedCrowd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"

namespace Tavrel {
namespace {

constexpr float EDGE_FORWARD_PER_STEP = 0.05f;

} // namespace

Crowd* AttachedCrowd::CrowdHost() const {
    return _crowdHost.Get();
}

void AttachedCrowd::AttachLayerCrowd(Crowd* /*sourceCrowd*/, Crowd& targetCrowd) {
    const int player = CrowdLayers::Player();
    const Crowd::HumanList& humans = targetCrowd.Humans();
    for (size_t i = 0; i < humans.size(); ++i) {
        if (Human* human = humans[i].Get()) {
            human->GetGameObject().SetLayer(player);
        }
    }
}

void AttachedCrowd::OnTriggerEnter(Engine::Collider& other) {
    // The latch makes the first host final: later entries can neither replace the anchor nor
    // recompute the offset.
    if (_didAttach || other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    Crowd* host = other.GetComponentInParent<Crowd>();
    if (host == nullptr) {
        // The latch is still unset here, so a later collider that does belong to a crowd can
        // complete the join.
        return;
    }
    _crowdHost = Engine::Ref<Crowd>(host);
    Crowd* crowd = _crowd ? _crowd.Get() : GetComponent<Crowd>();
    if (crowd != nullptr) {
        AttachLayerCrowd(host, *crowd);
    }
    _ancherFormation = Engine::Ref<Engine::Transform>(&host->GetTransform());
    const Engine::Vector3 own = GetTransform().GetPosition();
    const Engine::Vector3 hostPosition = host->GetTransform().GetPosition();
    // The x offset is zero, so the crowd lines up sideways with its host and keeps only its height
    // and depth. Own (2, 0, 30) against host (0.5, 0, 28) stores (0, 0, 2), and the next Update
    // places it at x 0.5.
    _offsetAttach = Engine::Vector3(0.0f, own.y - hostPosition.y, own.z - hostPosition.z);
    if (crowd != nullptr) {
        crowd->Run();
    }
    _didAttach = true;
}

void AttachedCrowd::OnTriggerStay(Engine::Collider& other) {
    // Once per physics step however many player objects are inside.
    const int64_t step = Engine::Time::FixedStepCount();
    if (!_didAttach || step == _lastEdgeStep || other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    _lastEdgeStep = step;
    _offsetAttach += GetTransform().GetForward() * EDGE_FORWARD_PER_STEP;
}

void AttachedCrowd::Update() {
    // Null until the join, so a neutral crowd stays where it was placed.
    if (const Engine::Transform* anchor = _ancherFormation.Get()) {
        GetTransform().SetPosition(anchor->GetPosition() + _offsetAttach);
    }
}

void AttachedCrowd::Reflect(Engine::TypeBuilder<AttachedCrowd>& type) {
    type.Field("_crowd", &AttachedCrowd::_crowd).Field("_coll", &AttachedCrowd::_coll);
}

} // namespace Tavrel
