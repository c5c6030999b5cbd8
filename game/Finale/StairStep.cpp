/*
 * Turns a member's first contact with a step into an event, and looks after the step's material
 * and edges. OnTriggerEnter filters by layer, by Human and by the members already caught, then
 * places the member, takes it out of its crowd and announces the step. The material switches rely
 * on Init having stored the starting material. Both edge getters share one raycast and differ only
 * in the side they start from.
 */
#include "game/Finale/StairStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/MeshRenderer.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

// The number and the starting material are copied too, so a step copied after Init can still
// return to its first look.
StairStep::StairStep(const StairStep& other)
    : Component(other), IDataCheck(other), _offset(other._offset), _material(other._material),
      _number(other._number), _startMaterial(other._startMaterial) {}

Engine::MeshRenderer* StairStep::Renderer() const {
    return GetGameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
}

void StairStep::Init(int number) {
    _number = number;
    if (const Engine::MeshRenderer* renderer = Renderer()) {
        // Init has to come before EnableCompleteMaterial: run later, it would store the reached
        // material as the starting one, and DisableCompleteMaterial could not bring the old look
        // back.
        _startMaterial = renderer->GetSharedMaterial();
    }
}

void StairStep::EnableCompleteMaterial() {
    Engine::MeshRenderer* renderer = Renderer();
    // With no material set the renderer keeps what it shows instead of being given null.
    if (renderer != nullptr && _material) {
        renderer->SetSharedMaterial(_material);
    }
}

void StairStep::DisableCompleteMaterial() {
    Engine::MeshRenderer* renderer = Renderer();
    if (renderer != nullptr && _startMaterial) {
        renderer->SetSharedMaterial(_startMaterial);
    }
}

Engine::Vector3 StairStep::Edge(const Engine::Vector3& origin, const Engine::Vector3& direction) const {
    // Only the stair's own layer: a member or a confetti burst in the way is not the edge.
    Engine::RaycastHit hit;
    // The mask has one bit per layer: layer 5 gives 1 << 5 = 32.
    const uint32_t mask = 1u << static_cast<uint32_t>(GetGameObject().GetLayer());
    if (Engine::Physics::Raycast(origin, direction, hit, Engine::Mathf::POSITIVE_INFINITY, mask)) {
        return hit.point;
    }
    return Engine::Vector3(0.0f);
}

Engine::Vector3 StairStep::GetRightEadg() const {
    const Engine::Transform& transform = GetTransform();
    // With the step's right at world −x and its x at 2, the ray starts at 2 + 30 = 32 and runs
    // toward −x, back to the step. If right were world +x, it would start at −28 and run away from
    // the step.
    return Edge(transform.GetPosition() - transform.GetRight() * EDGE_RAY_DISTANCE,
                Engine::Vector3(-1.0f, 0.0f, 0.0f));
}

Engine::Vector3 StairStep::GetLeftEadg() const {
    const Engine::Transform& transform = GetTransform();
    // The mirror case: from x = 2 the ray starts at −28 and runs toward +x.
    return Edge(transform.GetPosition() + transform.GetRight() * EDGE_RAY_DISTANCE,
                Engine::Vector3(1.0f, 0.0f, 0.0f));
}

void StairStep::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetGameObject().GetLayer() != CrowdLayers::Player()) {
        return;
    }
    Human* human = other.GetComponentInParent<Human>();
    if (human == nullptr) {
        return;
    }
    Engine::GameObject& member = human->GetGameObject();
    // The key is the member's object, not the collider, so a member with several colliders is
    // still handled once. insert reports false in second when the member was already there.
    if (!_touched.insert(Engine::Ref<Engine::GameObject>(&member)).second) {
        return;
    }
    Engine::Transform& transform = member.GetTransform();
    Engine::Vector3 position = transform.GetPosition();
    // Only z changes: a step at z = 10 with an offset of 0.3 puts the member at 9.7, with x and y
    // as they were.
    position.z = GetTransform().GetPosition().z - _offset.z;
    transform.SetPosition(position);
    if (Crowd* crowd = human->GetCrowd()) {
        crowd->UnparentFromCrow(*human);
    }
    human->Idle();
    // Emitted last, so listeners find the member already placed and out of its crowd.
    EventManager::EmitEvent(GameEventType::STAIRS_STEP_COLLISION, EventArg(this));
}

void StairStep::CheckData(Engine::DataCheck& check) const {
    const Engine::Collider* coll = GetComponent<Engine::Collider>();
    if (coll == nullptr) {
        check.Warning("components", "a trigger collider on the step", "none (no member is caught)");
    } else if (!coll->IsTrigger()) {
        check.Warning("components", "a trigger collider on the step", "a solid one");
    }
    if (Renderer() == nullptr) {
        check.Warning("components", "a MeshRenderer on the step or below", "none (the step cannot light up)");
    }
    if (!_material) {
        check.Warning("_material", "the material of a reached step", "none");
    }
}

} // namespace Tavrel
