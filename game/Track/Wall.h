#pragma once
// Wall: an obstacle with no behaviour of its own: the template's solid colliders block the crowd
// and its kill volumes (KillerHuman) take the members that run into them. Designer values only.
#include "game/Track/Obstacle.h"

namespace Tavrel {

class Wall final : public Obstacle {
public:
    static void Reflect(Engine::TypeBuilder<Wall>& type) { ReflectObstacle(type); }
};

} // namespace Tavrel
