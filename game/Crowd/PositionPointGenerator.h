#pragma once
// PositionPointGenerator: a level designer's marker for a place on a layout; it has no behaviour.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class PositionPointGenerator final : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<PositionPointGenerator>& /*type*/) {}
};

} // namespace Tavrel
