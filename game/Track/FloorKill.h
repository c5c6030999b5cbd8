#pragma once
// FloorKill: a kill floor (the lava beside the road and in its holes). It carries a solid
// collider; when a collision begins with a member (an object on layer "PLAYER" or
// "NOT_PLAYER_CROWD", the members the boss throws, with a Human among its ancestors) the member
// is counted in the track's HazardLosses as HazardLosses::FLOOR, stood at world y = 0 (x and z
// kept), shows the floor splash in its colour (Human::FloorFX), leaves its crowd the way a member
// that leaves alive does (Crowd::UnparentFromCrow: the count is reported and a crowd emptied this
// way ends with its events) and is destroyed at the end of the frame, its collider switched off
// at once so that it touches nothing more. Other layers (enemy members) are left alone. A member
// whose feet are still at the road's height (world y above -ON_ROAD_MARGIN: its collider reaches
// the floor from the road, only bad data makes one that wide) stands on the road, not in the lava:
// it is taken once it sinks, while the touch lasts. Main thread, inside the physics step.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class FloorKill final : public Engine::Component {
public:
    /// How far below the road's top (y = 0) a member's feet must be to count as in the lava.
    static constexpr float ON_ROAD_MARGIN = 0.1f;

    void OnCollisionEnter(const Engine::Collision& collision) override { Take(collision); }
    void OnCollisionStay(const Engine::Collision& collision) override { Take(collision); }

    static void Reflect(Engine::TypeBuilder<FloorKill>& /*type*/) {}

private:
    void Take(const Engine::Collision& collision);
};

} // namespace Tavrel
