#pragma once
// Platform: the window, the GL context and the events of the machine the game runs on — the
// only layer that knows SDL. Two kinds share this interface:
// - SdlPlatform: an SDL2 window with an OpenGL 3.3 core context (or a hidden window for
//   offscreen rendering under Xvfb), events fed into Input;
// - HeadlessPlatform: no window and no GL (`--headless`, or when no GL context can be had).
// The game draws into GameViewport(): the largest rectangle of the game's portrait aspect that
// fits the drawable, centred, with bars around it. Pointer positions reach Input in drawable
// pixels relative to that rectangle's bottom-left corner. Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/platform/PlatformDef.h"

#include <memory>

namespace Engine {

class World;

/// Pixels, origin at the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Insets of the screen that the interface keeps clear (notches, rounded corners), in pixels.
struct SafeAreaInsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    /// An SDL window with a GL context when one can be had, else — with one clear line in the
    /// log saying why — the headless platform.
    static std::unique_ptr<Platform> Create(const PlatformDef& def);

    /// True when a GL context is current and drawing is possible.
    virtual bool HasGraphics() const = 0;
    /// Feeds the events since the last call into Input (and pauses and quits into `world`).
    virtual void PumpEvents(World& world) = 0;
    /// Shows the frame drawn since the last call.
    virtual void Present() = 0;
    /// The whole drawable, in pixels.
    virtual Vector2Int DrawableSize() const = 0;
    virtual void SetVSync(bool vsync) = 0;

    /// Where the game draws and what Input positions are relative to.
    PixelRect GameViewport() const;
    /// The game's aspect, width over height (default portrait 9:16).
    float GameAspect() const { return _aspect; }

    /// Frames per second the loop aims for; 0 or less: as fast as the display (vsync) allows.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    /// The safe area of the game viewport, in its pixels. Desktops have no insets; tests set some.
    PixelRect SafeArea() const;
    void SetSafeAreaInsets(const SafeAreaInsets& insets) { _insets = insets; }

protected:
    explicit Platform(float aspect) : _aspect(aspect) {}

private:
    float _aspect;
    int _targetFrameRate = 60;
    SafeAreaInsets _insets;
};

/// The largest rectangle of `aspect` (width over height) centred in `drawable`.
PixelRect FitAspect(const Vector2Int& drawable, float aspect);

} // namespace Engine
