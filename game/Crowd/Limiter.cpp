/*
 * Keeps one static flag per track side, with the enter and exit handlers both filtering by layer
 * and writing through SetTouch.
 */
#include "game/Crowd/Limiter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision.h"

namespace Tavrel {
namespace {

bool IsPlayer(const Engine::Collision& collision) {
    // If the layer name is not defined, no object counts as the player.
    const std::optional<int> player = Engine::Layers::NameToLayer("PLAYER");
    return player.has_value() && collision.GetGameObject().GetLayer() == *player;
}

} // namespace

bool Limiter::_touchLeftLimiter = false;
bool Limiter::_touchRightLimiter = false;

// The flags outlive the limiter objects, so a contact that never got its exit would otherwise
// carry over.
void Limiter::ResetTouches() {
    _touchLeftLimiter = false;
    _touchRightLimiter = false;
}

void Limiter::SetTouch(bool touching) {
    (_iRightLimiter ? _touchRightLimiter : _touchLeftLimiter) = touching;
}

void Limiter::OnCollisionEnter(const Engine::Collision& collision) {
    if (IsPlayer(collision)) {
        SetTouch(true);
    }
}

void Limiter::OnCollisionExit(const Engine::Collision& collision) {
    if (IsPlayer(collision)) {
        SetTouch(false);
    }
}

} // namespace Tavrel
