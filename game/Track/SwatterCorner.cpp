/*
 * Swings the flap through the inherited SwingAnchorAction in world space; CheckData tests the
 * anchor and curve it uses.
 */
#include "game/Track/SwatterCorner.h"

namespace Tavrel {

Engine::Routine SwatterCorner::StartAction() {
    return SwingAnchorAction(_curveRotate, "SwatterCorner", SwingSpace::World);
}

void SwatterCorner::CheckData(Engine::DataCheck& check) const {
    CheckAnchorAction(check);
    CheckCurve(check, "_curveRotate", _curveRotate);
}

} // namespace Tavrel
