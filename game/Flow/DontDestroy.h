#pragma once
// DontDestroy: keeps its object (and the tree under it) across scene loads, from the moment the
// component exists. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class DontDestroy final : public Engine::Component {
public:
    void Awake() override;

    static void Reflect(Engine::TypeBuilder<DontDestroy>& /*type*/) {}
};

} // namespace Tavrel
