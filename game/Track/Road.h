#pragma once
// Road: a plain road tile, no data of its own beyond the tile's.
#include "game/Track/BaseTile.h"

namespace Tavrel {

class Road final : public BaseTile {
public:
    static void Reflect(Engine::TypeBuilder<Road>& type) { ReflectTile(type); }
};

} // namespace Tavrel
