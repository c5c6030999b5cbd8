#pragma once
// HeadlessPlatform: the platform without a window or GL (`--headless`, and the fallback when no
// GL context can be had). Events come only from what code feeds into Input; the drawable is the
// size it was given. Main thread only.
#include "engine/platform/Platform.h"

namespace Engine {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const PlatformDef& def = {});

    bool HasGraphics() const override { return false; }
    void PumpEvents(World& /*world*/) override {}
    void Present() override {}
    Vector2Int DrawableSize() const override { return _size; }
    void SetVSync(bool /*vsync*/) override {}

private:
    Vector2Int _size;
};

} // namespace Engine
