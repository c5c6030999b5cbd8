#pragma once
// Pit: a hole in the track. Its trigger volume swallows members of any crowd (placeholder: the
// behaviour is being built).
#include "game/Track/Obstacle.h"

namespace Tavrel {

class Pit final : public Obstacle {
public:
    static void Reflect(Engine::TypeBuilder<Pit>& type) { ReflectObstacle(type); }
};

} // namespace Tavrel
