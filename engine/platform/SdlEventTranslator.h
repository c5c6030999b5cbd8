#pragma once
// SdlEventTranslator: turns SDL events into the engine's input, pause and quit.
// - Mouse: position and buttons as Input's mouse (which stands in as the first touch); the mouse
//   events SDL makes up from touches (SDL_TOUCH_MOUSEID) are dropped, so a touch is never doubled.
// - Fingers: touches, each SDL finger given a small stable id while it is down.
// - Positions: drawable pixels relative to the game viewport, origin at its bottom left
//   (SDL's window points are scaled by the high-DPI factor and flipped).
// - Keyboard: keys Input knows; key repeats are ignored.
// - Focus loss, minimise or the app going to the background: World::SendApplicationPause(true)
//   once (and Input forgets held keys and fingers); focus regained or restored: (false) once.
// - Quit: Application::Quit.
// Main thread only.
#include "engine/core/KeyCode.h"
#include "engine/core/MathTypes.h"
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <array>
#include <cstdint>

namespace Engine {

class World;

class SdlEventTranslator {
public:
    /// Window size in points, drawable size in pixels, and the game viewport inside the drawable.
    void SetGeometry(const Vector2Int& windowPoints, const Vector2Int& drawablePixels,
                     const PixelRect& viewport);

    /// Feeds one event; `world` receives pauses (may be null: no pauses sent).
    void Translate(const SDL_Event& event, World* world);

    /// The engine's key for an SDL key, KeyCode::None for keys the engine does not know.
    static KeyCode KeyCodeOf(SDL_Keycode key);
    /// A window point (origin top left) in game viewport pixels (origin bottom left).
    Vector2 FromWindowPoint(float x, float y) const;
    /// A touch position (0–1 across the window, origin top left) in game viewport pixels.
    Vector2 FromTouch(float x, float y) const;

    bool IsPaused() const { return _paused; }

private:
    int FingerSlot(SDL_FingerID finger, bool allocate);
    void SetPaused(bool paused, World* world);

    Vector2Int _window{1, 1};
    Vector2Int _drawable{1, 1};
    PixelRect _viewport{0, 0, 1, 1};
    static constexpr int FINGER_SLOTS = 10;
    std::array<SDL_FingerID, FINGER_SLOTS> _fingers{};
    std::array<bool, FINGER_SLOTS> _fingerDown{};
    bool _paused = false;
};

} // namespace Engine
