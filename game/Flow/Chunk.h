#pragma once
// Chunk: one stretch of the generated track (road tiles, gates, obstacles, enemy crowds). For now
// only its presence matters: a crowd inside a chunk is sized by the chunk, not by its own
// start count. The generator fills in the rest.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class Chunk : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Chunk>& /*type*/) {}
};

} // namespace Tavrel
