/*
 * Finds a layer's states by exact name, from the front, so the first match wins.
 */
#include "engine/anim/AnimatorController.h"

namespace Engine {

int AnimatorLayer::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Engine
