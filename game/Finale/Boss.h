#pragma once
// Boss: the figure at the end of a boss level, a Human of its own crowd. For now only its type
// matters (a leader touching anything under a Boss stops being pushed); the fight itself comes
// with the boss arena.
#include "engine/core/TypeBuilder.h"
#include "game/Crowd/Human.h"

namespace Tavrel {

class Boss : public Human {
public:
    static void Reflect(Engine::TypeBuilder<Boss>& type);
};

} // namespace Tavrel
