/*
 * Translate takes one event at a time, sorts it by type and passes the result straight to Input,
 * the world or Application, with no queue in between. Positions depend on the geometry last given
 * to SetGeometry, so it has to be called again after a resize, before events with new coordinates
 * are translated. Two things outlive an event: the table tying SDL finger ids to slots, and the
 * pause flag that reduces several window and app events to single transitions. A pause also
 * empties the finger table.
 */
#include "engine/platform/SdlEventTranslator.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace Engine {

void SdlEventTranslator::SetGeometry(const Vector2Int& windowPoints, const Vector2Int& drawablePixels,
                                     const PixelRect& viewport) {
    // Sizes below 1 are raised to 1 on each axis, because FromWindowPoint divides by the window
    // size.
    _window = glm::max(windowPoints, Vector2Int(1));
    _drawable = glm::max(drawablePixels, Vector2Int(1));
    _viewport = viewport;
}

// Scales to pixels, flips y against the drawable's height, then moves the origin to the viewport's
// corner. With a 540 x 960 window on a 1080 x 1920 drawable that the viewport fills, (270, 240)
// becomes (540, 1920 - 480) = (540, 1440). Nothing is clamped: a point on the bars gives a
// negative value or one beyond the viewport's size.
Vector2 SdlEventTranslator::FromWindowPoint(float x, float y) const {
    const float scaleX = static_cast<float>(_drawable.x) / static_cast<float>(_window.x);
    const float scaleY = static_cast<float>(_drawable.y) / static_cast<float>(_window.y);
    const float pixelX = x * scaleX;
    const float pixelYFromBottom = static_cast<float>(_drawable.y) - y * scaleY;
    return {pixelX - static_cast<float>(_viewport.x), pixelYFromBottom - static_cast<float>(_viewport.y)};
}

// Goes by way of window points so that mouse and touch share one conversion: (0.5, 0.25) in that
// same window is the point (270, 240).
Vector2 SdlEventTranslator::FromTouch(float x, float y) const {
    return FromWindowPoint(x * static_cast<float>(_window.x), y * static_cast<float>(_window.y));
}

// Searches the taken slots before claiming a free one, so a finger keeps its slot while it is
// down. Freed slots still hold their old id, so an id counts only where _fingerDown is true. The
// lowest free slot is reused: with 0 and 1 taken, lifting the first finger gives 0 to the next.
// Returns -1 for an untracked finger that may not allocate, or when no slot is free.
int SdlEventTranslator::FingerSlot(SDL_FingerID finger, bool allocate) {
    for (int slot = 0; slot < FINGER_SLOTS; ++slot) {
        if (_fingerDown[static_cast<size_t>(slot)] && _fingers[static_cast<size_t>(slot)] == finger) {
            return slot;
        }
    }
    if (!allocate) {
        return -1;
    }
    for (int slot = 0; slot < FINGER_SLOTS; ++slot) {
        if (!_fingerDown[static_cast<size_t>(slot)]) {
            _fingerDown[static_cast<size_t>(slot)] = true;
            _fingers[static_cast<size_t>(slot)] = finger;
            return slot;
        }
    }
    return -1;
}

void SdlEventTranslator::SetPaused(bool paused, World* world) {
    // Minimising can bring a focus loss too; the second event finds the flag already set and ends
    // here. The flag starts false, so a focus gain at startup sends nothing.
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    // Releases that happen while the app is away may not be delivered, so held input is dropped on
    // the way into a pause. A finger still down across it has lost its slot: its later motion and
    // lift are ignored until it touches again.
    if (paused) {
        Input::Reset();
        _fingerDown.fill(false);
    }
    if (world != nullptr) {
        world->SendApplicationPause(paused);
    }
}

void SdlEventTranslator::Translate(const SDL_Event& event, World* world) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::FeedMousePosition(
                FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        // The position goes in before the button, so that a press is not paired with the place of
        // an earlier motion event.
        Input::FeedMousePosition(
            FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        int button = -1;
        // SDL numbers the middle button before the right one, while here right is 1 and middle is
        // 2, so subtracting one would swap them. Other buttons keep -1 and only move the pointer.
        switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            button = 0;
            break;
        case SDL_BUTTON_RIGHT:
            button = 1;
            break;
        case SDL_BUTTON_MIDDLE:
            button = 2;
            break;
        case SDL_BUTTON_X1:
            button = 3;
            break;
        case SDL_BUTTON_X2:
            button = 4;
            break;
        default:
            break;
        }
        if (button >= 0) {
            Input::FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = event.type == SDL_FINGERDOWN;
        // Only a touch down may claim a slot. With ten fingers down, an eleventh gets -1, and so
        // do its motion and lift.
        const int slot = FingerSlot(event.tfinger.fingerId, down);
        if (slot < 0) {
            break;
        }
        const Vector2 position = FromTouch(event.tfinger.x, event.tfinger.y);
        const TouchPhase phase = down                             ? TouchPhase::Began
                                 : event.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                  : TouchPhase::Ended;
        Input::FeedTouch(slot, phase, position);
        // The slot is freed after Ended has been fed under its number; only then may another
        // finger take it.
        if (event.type == SDL_FINGERUP) {
            _fingerDown[static_cast<size_t>(slot)] = false;
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat == 0) {
            Input::FeedKey(KeyCodeOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true, world);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            SetPaused(false, world);
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true, world);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false, world);
        break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        Application::Quit();
        break;
    default:
        break;
    }
}

// Letters, digits and function keys are mapped by offset, so KeyCode must keep A to Z, Alpha0 to
// Alpha9 and F1 to F12 consecutive and in SDL's order: SDLK_c - SDLK_a is 2, giving A + 2. The
// remaining keys have no such shared order and are listed singly.
KeyCode SdlEventTranslator::KeyCodeOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

} // namespace Engine
