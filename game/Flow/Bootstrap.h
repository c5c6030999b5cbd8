#pragma once
// Bootstrap: builds the first scene of a run with the game's always-present singletons (the event
// bus first, since everything that subscribes when enabled needs it). Called once by the
// executable after the World exists.
#include "engine/core/World.h"

namespace Tavrel {

class Bootstrap {
public:
    static void BuildFirstScene(Engine::World& world);
};

} // namespace Tavrel
