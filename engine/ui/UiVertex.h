#pragma once
// UiVertex: one vertex of interface geometry as the batch builder emits it and the interface
// shader reads it. `local`, `halfSize` and `radius` describe the rounded rectangle the vertex
// belongs to (offset from its centre, half its size, corner radius; same units as `position`) so
// the shader can round corners with a smooth edge; a radius of 0 draws plain corners. Plain-colour
// vertices ignore the texture, so they join whatever batch is current.
#include "engine/core/MathTypes.h"

namespace Engine {

struct UiVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    Color color{1.0f};
    Vector2 local{0.0f};
    Vector2 halfSize{0.0f};
    float radius = 0.0f;
    /// 1: colour × texture; 0: the vertex colour alone (plain colour, drawn in any batch).
    float textured = 1.0f;
};

} // namespace Engine
