#pragma once
// A hidden window with a current GL context for one render test. Where none can be had (no X
// server and no EGL), the test skips with the reason.
#include "engine/platform/PlatformDef.h"
#include "engine/platform/SdlPlatform.h"

#include <memory>
#include <string>

namespace TestSupport {

/// A hidden `width`×`height` window with a current GL context (vsync off), or nullptr with `why`
/// saying what failed.
inline std::unique_ptr<Engine::SdlPlatform> OpenOffscreenContext(int width, int height, std::string& why) {
    Engine::PlatformDef def;
    def.width = width;
    def.height = height;
    def.visible = false;
    def.vsync = false;
    return Engine::SdlPlatform::Open(def, why);
}

/// What a GL test that skipped says.
inline std::string NoContextMessage(const std::string& why) {
    return "No GL context can be created here (" + why + "); run under xvfb-run -a";
}

} // namespace TestSupport
