/*
 * Swings the flap through the inherited SwingAnchorAction in local space; CheckData tests the
 * anchor and curve it uses.
 */
#include "game/Track/SwatterOne.h"

namespace Tavrel {

Engine::Routine SwatterOne::StartAction() {
    return SwingAnchorAction(_curveRotate, "SwatterOne", SwingSpace::Local);
}

void SwatterOne::CheckData(Engine::DataCheck& check) const {
    CheckAnchorAction(check);
    CheckCurve(check, "_curveRotate", _curveRotate);
}

} // namespace Tavrel
