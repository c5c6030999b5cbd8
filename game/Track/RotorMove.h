#pragma once
// RotorMove: one sliding part of a rotor. `supportRotate` shuttles in a straight line between the
// first two of `pointsMove` (the ends; any further points are not used); `currentTargetMove` is
// the end it heads for, toggled on every arrival. Designer values; the rotor writes
// `currentTargetMove` as it runs.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <vector>

namespace Tavrel {

struct RotorMove {
    Engine::Ref<Engine::GameObject> supportRotate;
    std::vector<Engine::Ref<Engine::GameObject>> pointsMove;
    Engine::Ref<Engine::GameObject> currentTargetMove;

    static void Reflect(Engine::TypeBuilder<RotorMove>& type) {
        type.Field("supportRotate", &RotorMove::supportRotate)
            .Field("pointsMove", &RotorMove::pointsMove)
            .Field("currentTargetMove", &RotorMove::currentTargetMove);
    }
};

} // namespace Tavrel
