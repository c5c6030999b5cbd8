#pragma once
// CrowdLayers: the physics layers the crowd rules address by name, as indices (-1 when the layer
// table names no such layer, so the comparison never matches).
#include "engine/core/Layers.h"

namespace Tavrel {

struct CrowdLayers {
    static int Player() { return Engine::Layers::NameToLayer("PLAYER").value_or(-1); }
    static int Enemy() { return Engine::Layers::NameToLayer("ENEMY").value_or(-1); }
    static int OnlyPlayerCrowd() { return Engine::Layers::NameToLayer("ONLY_PLAYER_CROWD").value_or(-1); }
};

} // namespace Tavrel
