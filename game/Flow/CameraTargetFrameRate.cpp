/*
 * Applies the frame rate and screen wake settings once, as the component wakes.
 */
#include "game/Flow/CameraTargetFrameRate.h"

#include "engine/core/Application.h"

namespace Tavrel {

void CameraTargetFrameRate::Awake() {
    Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    Engine::Application::SetScreenNeverSleeps(true);
}

} // namespace Tavrel
