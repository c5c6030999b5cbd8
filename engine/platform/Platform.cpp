/*
 * Chooses between a windowed and a windowless platform, then derives the game's rectangles from
 * the drawable size: GameViewport fits the aspect into it, and SafeArea takes the insets off that.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

std::unique_ptr<Platform> Platform::Create(const PlatformDef& def) {
    std::string why;
    std::unique_ptr<SdlPlatform> sdl = SdlPlatform::Open(def, why);
    if (sdl) {
        return sdl;
    }
    Log::Warning("No GL context ({}): running without a window, the logic only", why);
    return std::make_unique<HeadlessPlatform>(def);
}

PixelRect FitAspect(const Vector2Int& drawable, float aspect) {
    PixelRect rect{0, 0, drawable.x, drawable.y};
    // An empty drawable is returned as it is, which also avoids dividing by a zero height.
    if (drawable.x <= 0 || drawable.y <= 0 || aspect <= 0.0f) {
        return rect;
    }
    const float drawableAspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
    // A drawable wider than the aspect gets bars left and right: 2000 by 1000 at 1.6 gives width
    // 1600 and x 200.
    if (drawableAspect > aspect) {
        rect.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.y) * aspect)));
        rect.x = (drawable.x - rect.width) / 2;
    } else {
        rect.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.x) / aspect)));
        rect.y = (drawable.y - rect.height) / 2;
    }
    return rect;
}

PixelRect Platform::GameViewport() const {
    return FitAspect(DrawableSize(), _aspect);
}

PixelRect Platform::SafeArea() const {
    const PixelRect game = GameViewport();
    PixelRect safe;
    // The origin is relative to the viewport's corner; insets larger than the viewport give size
    // 0.
    safe.x = _insets.left;
    safe.y = _insets.bottom;
    safe.width = std::max(0, game.width - _insets.left - _insets.right);
    safe.height = std::max(0, game.height - _insets.top - _insets.bottom);
    return safe;
}

} // namespace Engine
