#pragma once
// Platform: a trigger volume on a moving body that carries the character standing on it. While a
// collider on one of its `layers` that is, or sits beside, an Engine::CharacterController stays in
// the trigger, that controller is remembered (the last one to be seen); when the remembered
// controller's object leaves the trigger it is forgotten. The transformer that moves the body
// (SimpleTransformer) calls MoveCharacterController with each step's displacement; a step of one
// unit or more (`k_SqrMaxCharacterMovement` on the squared length) is a jump, not a ride, and is
// ignored.
//
// Crowd members are not carried: they are dynamic bodies that their crowd steers toward their
// places every step, so a carried offset would only fight the steering, and the track's moving
// floors (the button bridge) come to rest before the crowd reaches them. Main thread, inside the
// physics step.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CharacterController.h"

namespace Tavrel {

class Platform final : public Engine::Component {
public:
    /// Squared length of the largest displacement passed on to the carried character.
    static constexpr float k_SqrMaxCharacterMovement = 1.0f;

    /// Moves the carried character by `deltaPosition` unless the move is a jump (see above).
    void MoveCharacterController(const Engine::Vector3& deltaPosition);
    /// The character on the platform, or null.
    Engine::CharacterController* Carried() const { return m_CharacterController.Get(); }
    Engine::LayerMask Layers() const { return layers; }
    void SetLayers(Engine::LayerMask mask) { layers = mask; }

    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<Platform>& type) { type.Field("layers", &Platform::layers); }

private:
    Engine::LayerMask layers;
    Engine::Ref<Engine::CharacterController> m_CharacterController;
};

} // namespace Tavrel
