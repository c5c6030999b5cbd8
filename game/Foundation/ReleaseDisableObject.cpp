/*
 * Turns the owning scene object off from the Start callback.
 */
#include "game/Foundation/ReleaseDisableObject.h"

#include "engine/core/GameObject.h"

namespace MyUtilites {

void ReleaseDisableObject::Start() {
    GetGameObject().SetActive(false);
}

} // namespace MyUtilites
