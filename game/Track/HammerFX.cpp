/*
 * Places the effect once, in Start, at the sender's x and z; keeping its own y leaves it at road
 * height under a raised head.
 */
#include "game/Track/HammerFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tavrel {

void HammerFX::Start() {
    const Engine::GameObject* from = sender.Get();
    if (from == nullptr) {
        return;
    }
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 at = from->GetTransform().GetPosition();
    transform.SetPosition(Engine::Vector3(at.x, transform.GetPosition().y, at.z));
}

} // namespace Tavrel
