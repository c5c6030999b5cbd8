#pragma once
// PlatformDef: how the platform opens its window. Defaults: a portrait phone-shaped window.
#include <string>

namespace Engine {

struct PlatformDef {
    std::string title = "Vornly";
    /// Window size in screen points (the drawable may be larger on high-DPI screens).
    int width = 540;
    int height = 960;
    /// The game's aspect, width over height; a window of another shape gets bars.
    float aspect = 540.0f / 960.0f;
    bool resizable = true;
    /// False: a hidden window, only for its GL context (offscreen rendering).
    bool visible = true;
    /// Wait for the display's refresh when presenting.
    bool vsync = true;
};

} // namespace Engine
