/*
 * Registers the camera components with the engine's type registry, each under its class name.
 */
#include "game/Camera/CameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Camera/CameraGUI.h"
#include "game/Camera/CameraManager.h"
#include "game/Camera/CameraShake.h"
#include "game/Camera/DragMoverCamera.h"
#include "game/Camera/LookAtCamera.h"
#include "game/Camera/LookAtCameraGUI.h"

namespace Tavrel {

void RegisterCameraTypes() {
    Engine::TypeRegistry::RegisterComponent<CameraManager>("CameraManager");
    Engine::TypeRegistry::RegisterComponent<CameraGUI>("CameraGUI");
    Engine::TypeRegistry::RegisterComponent<LookAtCamera>("LookAtCamera");
    Engine::TypeRegistry::RegisterComponent<LookAtCameraGUI>("LookAtCameraGUI");
    Engine::TypeRegistry::RegisterComponent<DragMoverCamera>("DragMoverCamera");
    // ShakeMain adds this component from code when the main camera lacks one; the entry here makes
    // it known by name as well.
    Engine::TypeRegistry::RegisterComponent<CameraShake>("CameraShake");
}

} // namespace Tavrel
