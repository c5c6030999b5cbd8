#pragma once
// SdlPlatform: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 where only that is
// offered), high-DPI aware, resizable (the game keeps its portrait aspect with bars), vsync, and
// the screen saver off while the game runs. A hidden window (PlatformDef::visible false) serves
// offscreen rendering: screenshots and render tests under Xvfb. Owns SDL's video subsystem for
// its lifetime; one at a time. Main thread only.
#include "engine/platform/Platform.h"
#include "engine/platform/SdlEventTranslator.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

class SdlPlatform : public Platform {
public:
    /// The window and context, or null with `why` saying what failed (no display, no GL 3.3).
    static std::unique_ptr<SdlPlatform> Open(const PlatformDef& def, std::string& why);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool HasGraphics() const override { return true; }
    void PumpEvents(World& world) override;
    void Present() override;
    Vector2Int DrawableSize() const override;
    void SetVSync(bool vsync) override;

    /// The OpenGL version string of the context.
    std::string GlVersion() const;

private:
    SdlPlatform(const PlatformDef& def, SDL_Window* window, void* context);
    void UpdateGeometry();

    SDL_Window* _window;
    void* _context; // SDL_GLContext
    SdlEventTranslator _translator;
};

} // namespace Engine
