/*
 * Empties all four arrays of a draw list together, so no batch outlives its instances.
 */
#include "engine/render/DrawList.h"

namespace Engine {

void DrawList::Clear() {
    instances.clear();
    opaque.clear();
    shadows.clear();
    transparent.clear();
}

} // namespace Engine
