// The pyramid layouts of HumanCreator (rearranging existing members); kept apart from spawning.
// The layouts themselves are PyramidFormation's; the spawner lends its world position and, for the
// finale pyramid, runs the routine.
#include "engine/core/Transform.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Crowd/PyramidFormation.h"

namespace Tavrel {

void HumanCreator::PullFormationLongPiramid(const HumanList& humans, float offsetRight, float offsetUp,
                                            int countInRowStart, int countRow) {
    if (humans.empty()) {
        return;
    }
    StartRoutine(PyramidFormation::PullLongPiramid(humans, GetTransform().GetPosition(), offsetRight,
                                                   offsetUp, countInRowStart, countRow));
}

void HumanCreator::MakeFormationPyramid(const HumanList& humans, float offsetRight, float offsetUp) {
    PyramidFormation::MakePyramid(humans, GetTransform().GetPosition(), offsetRight, offsetUp);
}

void HumanCreator::MakeFormationLongPyramid(const HumanList& humans, float offsetRight, float offsetUp,
                                            int countInRowStart, int countRow) {
    PyramidFormation::MakeLongPyramid(humans, GetTransform().GetPosition(), offsetRight, offsetUp,
                                      countInRowStart, countRow);
}

Engine::Vector3 HumanCreator::MakeFormationVerticalLine(const HumanList& humans, float offsetUp,
                                                        float offsetRight, int countInRow) {
    return PyramidFormation::MakeVerticalLine(humans, GetTransform().GetPosition(), offsetUp, offsetRight,
                                              countInRow);
}

} // namespace Tavrel
