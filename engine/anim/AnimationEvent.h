#pragma once
// AnimationEvent: a call at a moment of a clip — the registered method `method` (TypeBuilder's
// Method) of every component on the animated object that has one, with an optional constant
// argument. The boss's swing calls `HitEvent` this way at the moment of each blow.
#include "engine/core/MethodArgument.h"

#include <string>

namespace Engine {

struct AnimationEvent {
    float time = 0.0f; ///< seconds of clip time, 0..clip length
    std::string method;
    MethodArgument argument;
};

} // namespace Engine
