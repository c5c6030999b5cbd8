#pragma once
// CameraTargetFrameRate: when created, asks the engine for TARGET_FRAME_RATE frames per second
// and keeps the screen awake (it never dims while the game runs). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>

namespace Tavrel {

class CameraTargetFrameRate final : public Engine::Component {
public:
    void Awake() override;

    static void Reflect(Engine::TypeBuilder<CameraTargetFrameRate>& type) {
        type.Field("TARGET_FRAME_RATE", &CameraTargetFrameRate::TARGET_FRAME_RATE);
    }

    int32_t TARGET_FRAME_RATE = 60; // frames per second
};

} // namespace Tavrel
