#pragma once
// A hidden window with a current GL context for one render test. Where none can be had (no X
// server and no EGL), the test skips with the reason.
#include "engine/core/MathTypes.h"
#include "engine/platform/PlatformDef.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Image.h"

#include <cstddef>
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

/// The colour (alpha 1) of pixel (x, y) of a read-back picture, rows counted from the top.
inline Engine::Color PixelAt(const Engine::Image& image, int x, int yFromTop) {
    const size_t i =
        (static_cast<size_t>(yFromTop) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f, 1.0f};
}

} // namespace TestSupport
