#pragma once
// ReleaseDisableObject: switches its own scene object off when the object first runs (in Start,
// after the object's components woke and were enabled). It runs once: activating the object
// again later leaves it on. It has no fields. Main thread only.
#include "engine/core/Component.h"

namespace MyUtilites {

class ReleaseDisableObject final : public Engine::Component {
public:
    /// Deactivates its object.
    void Start() override;
};

} // namespace MyUtilites
