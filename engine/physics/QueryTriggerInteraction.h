#pragma once
// QueryTriggerInteraction: whether OverlapSphere and Raycast report trigger colliders.
#include <cstdint>

namespace Engine {

enum class QueryTriggerInteraction : uint8_t {
    /// Triggers are reported like solid colliders (the default).
    Collide,
    /// Triggers are skipped.
    Ignore,
};

} // namespace Engine
