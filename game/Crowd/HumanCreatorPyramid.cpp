// The pyramid layouts of HumanCreator (rearranging existing members); kept apart from spawning.
#include "game/Crowd/HumanCreator.h"

namespace Tavrel {

void HumanCreator::PullFormationLongPiramid(const HumanList& /*humans*/, float /*offsetRight*/,
                                            float /*offsetUp*/, int /*countInRowStart*/, int /*countRow*/) {}

void HumanCreator::MakeFormationPyramid(const HumanList& /*humans*/, float /*offsetRight*/,
                                        float /*offsetUp*/) {}

void HumanCreator::MakeFormationLongPyramid(const HumanList& /*humans*/, float /*offsetRight*/,
                                            float /*offsetUp*/, int /*countInRowStart*/, int /*countRow*/) {}

Engine::Vector3 HumanCreator::MakeFormationVerticalLine(const HumanList& /*humans*/, float /*offsetUp*/,
                                                        float /*offsetRight*/, int /*countInRow*/) {
    return Engine::Vector3(0.0f);
}

} // namespace Tavrel
