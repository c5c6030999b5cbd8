/*
 * Turns physics contacts with player-layer objects into two flags shared by the whole program, one
 * for each side. The collision handlers filter by layer and invoke a stored callback, and Start
 * decides which pair of block and unblock methods that callback reaches. The side must therefore
 * be set before Start; changing it later leaves the bindings as they were.
 */
#include "game/Crowd/ControllerBounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"

namespace Tavrel {
namespace {

using ContactListener = Engine::Listener<const Engine::Collision&>;

// Looks the layer up by name on each call. An unregistered name gives an empty optional, and then
// no contact counts as the player's.
bool IsPlayer(const Engine::Collision& collision) {
    const std::optional<int> player = Engine::Layers::NameToLayer("PLAYER");
    return player.has_value() && collision.GetGameObject().GetLayer() == *player;
}

} // namespace

bool ControllerBounds::_leftBlock = false;
bool ControllerBounds::_rightBlock = false;

void ControllerBounds::ResetBlocks() {
    _leftBlock = false;
    _rightBlock = false;
}

void ControllerBounds::Start() {
    if (_isLeftBounds) {
        _onContactStay.Add(ContactListener::Of<&ControllerBounds::BlockLeft>(this));
        _onContactExit.Add(ContactListener::Of<&ControllerBounds::UnBlockLeft>(this));
    } else {
        _onContactStay.Add(ContactListener::Of<&ControllerBounds::BlockRight>(this));
        _onContactExit.Add(ContactListener::Of<&ControllerBounds::UnBlockRight>(this));
    }
}

void ControllerBounds::BlockLeft(const Engine::Collision& /*collision*/) {
    _leftBlock = true;
}

void ControllerBounds::UnBlockLeft(const Engine::Collision& /*collision*/) {
    // One member leaving clears the flag even while others still touch; their next stay contact
    // sets it again.
    _leftBlock = false;
}

void ControllerBounds::BlockRight(const Engine::Collision& /*collision*/) {
    _rightBlock = true;
}

void ControllerBounds::UnBlockRight(const Engine::Collision& /*collision*/) {
    _rightBlock = false;
}

void ControllerBounds::OnCollisionEnter(const Engine::Collision& collision) {
    if (IsPlayer(collision)) {
        _onContactStay.Invoke(collision);
    }
}

void ControllerBounds::OnCollisionStay(const Engine::Collision& collision) {
    if (IsPlayer(collision)) {
        _onContactStay.Invoke(collision);
    }
}

void ControllerBounds::OnCollisionExit(const Engine::Collision& collision) {
    if (IsPlayer(collision)) {
        _onContactExit.Invoke(collision);
    }
}

} // namespace Tavrel
