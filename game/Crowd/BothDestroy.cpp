/*
 * Filters a collision by layer and then by a Human among the ancestors before changing anything,
 * so an unknown layer name, another layer or a missing Human leaves both sides as they were.
 */
#include "game/Crowd/BothDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"
#include "game/Crowd/Human.h"

namespace Tavrel {

void BothDestroy::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::GameObject& other = collision.GetGameObject();
    const std::optional<int> player = Engine::Layers::NameToLayer("PLAYER");
    if (!player.has_value() || other.GetLayer() != *player) {
        return;
    }
    Human* human = other.GetComponentInParent<Human>(true);
    if (human == nullptr) {
        return;
    }
    human->KillFight();
    Destroy(&GetGameObject());
}

} // namespace Tavrel
