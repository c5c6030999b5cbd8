/*
 * Hands the configured frame rate to the engine on awakening.
 */
#include "game/Flow/TargetFrameRate.h"

#include "engine/core/Application.h"

namespace Tavrel {

void TargetFrameRate::Awake() {
    Engine::Application::SetTargetFrameRate(targetFrameRate);
}

} // namespace Tavrel
