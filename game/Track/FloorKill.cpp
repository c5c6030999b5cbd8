/*
 * Removes crowd members that have sunk into a kill floor. The begin and stay callbacks share one
 * handler, so a member first touched at road height is tested again while the contact lasts. Layer
 * and height are checked before anything changes; then the loss is recorded, the splash shown, the
 * crowd left and the object destroyed, in that order.
 */
#include "game/Track/FloorKill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/CrowdLayers.h"
#include "game/Crowd/Human.h"
#include "game/Track/HazardLosses.h"

namespace Tavrel {

void FloorKill::Take(const Engine::Collision& collision) {
    const Engine::GameObject& other = collision.GetGameObject();
    const int layer = other.GetLayer();
    if (layer != CrowdLayers::Player() &&
        layer != Engine::Layers::NameToLayer("NOT_PLAYER_CROWD").value_or(-1)) {
        return;
    }
    Human* human = collision.GetCollider().GetComponentInParent<Human>();
    // With the margin at 0.1, feet at y = -0.05 still count as on the road and feet at -0.15 are
    // taken.
    if (human == nullptr || human->GetTransform().GetPosition().y > -ON_ROAD_MARGIN) {
        return;
    }
    HazardLosses::Record(*human, HazardLosses::FLOOR, GetGameObject());
    Engine::Transform& transform = human->GetTransform();
    const Engine::Vector3 position = transform.GetPosition();
    // Standing the member at y = 0 also puts it above the margin, so another contact reported
    // before it is moved down again stops at the height test and is not counted twice.
    transform.SetPosition(Engine::Vector3(position.x, 0.0f, position.z));
    human->FloorFX();
    // Out of its crowd first (a leader gets its sphere back there), then nothing more to touch.
    if (Crowd* crowd = human->GetCrowd()) {
        crowd->UnparentFromCrow(*human);
    }
    human->DisableColliders();
    Destroy(&human->GetGameObject());
}

} // namespace Tavrel
