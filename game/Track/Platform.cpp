/*
 * Remembers the character controller last seen in the trigger, forgets it when its object leaves,
 * and passes the body's small displacements on to it.
 */
#include "game/Track/Platform.h"

#include "engine/core/GameObject.h"

namespace Tavrel {

void Platform::OnTriggerStay(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    if (!layers.Contains(object.GetLayer())) {
        return;
    }
    Engine::CharacterController* controller = dynamic_cast<Engine::CharacterController*>(&other);
    if (controller == nullptr) {
        controller = object.GetComponent<Engine::CharacterController>();
    }
    if (controller != nullptr) {
        m_CharacterController = Engine::Ref<Engine::CharacterController>(controller);
    }
}

void Platform::OnTriggerExit(Engine::Collider& other) {
    const Engine::CharacterController* carried = m_CharacterController.Get();
    // Objects are compared, not colliders, so the exit of another collider on the carried object
    // ends the ride too.
    if (carried != nullptr && &carried->GetGameObject() == &other.GetGameObject()) {
        m_CharacterController = nullptr;
    }
}

void Platform::MoveCharacterController(const Engine::Vector3& deltaPosition) {
    Engine::CharacterController* controller = m_CharacterController.Get();
    if (controller == nullptr) {
        return;
    }
    // Squared lengths spare a root: a step of 0.5 gives 0.25 and passes, one of exactly 1 is
    // dropped.
    if (glm::dot(deltaPosition, deltaPosition) < k_SqrMaxCharacterMovement) {
        controller->Move(deltaPosition);
    }
}

} // namespace Tavrel
