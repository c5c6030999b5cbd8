#pragma once
// TargetFrameRate: when created, asks the engine for `targetFrameRate` frames per second
// (Engine::Application; the frame loop paces itself to it). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>

namespace Tavrel {

class TargetFrameRate final : public Engine::Component {
public:
    void Awake() override;

    static void Reflect(Engine::TypeBuilder<TargetFrameRate>& type) {
        type.Field("targetFrameRate", &TargetFrameRate::targetFrameRate);
    }

    int32_t targetFrameRate = 60; // frames per second; 0 or less: as fast as the display allows
};

} // namespace Tavrel
