/*
 * Turns raw key, mouse and touch events into a snapshot that stays fixed for a frame. The Feed
 * functions write to the fed side of one shared State, where key changes pile up as flags and
 * presses become Contacts of a Finger. BeginFrame copies the key flags over, clears the fed
 * changes, and asks each Finger to publish one step of its oldest contact. The read functions look
 * at the published side, so events fed mid-frame stay unseen until the next BeginFrame. The left
 * mouse button drives a Finger of its own.
 */
#include "engine/core/Input.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace Engine {

namespace {

constexpr int MOUSE_FINGER_ID = 0;

bool IsLift(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// One press-to-lift of a finger. Fed events update it at once; BeginFrame shows it frame by frame.
struct Contact {
    uint64_t order = 0; // when it began, for listing touches oldest first
    Vector2 position{0.0f, 0.0f};
    bool lifted = false;
    TouchPhase liftPhase = TouchPhase::Ended;
    bool shown = false; // its Began has been published
    TouchPhase shownPhase = TouchPhase::Began;
    Vector2 shownPosition{0.0f, 0.0f};
};

// A finger and its contacts, oldest first. Two are enough: the one being shown, and a new one
// that began before the old one's lift was shown. A third press in the same gap replaces the
// second, which was never shown.
struct Finger {
    int fingerId = -1; // -1: the slot is free
    std::array<Contact, 2> contacts{};
    int contactCount = 0;

    Contact* Newest() {
        return contactCount > 0 ? &contacts[static_cast<size_t>(contactCount - 1)] : nullptr;
    }
    bool IsDown() {
        const Contact* newest = Newest();
        return newest != nullptr && !newest->lifted;
    }

    // A press while already down counts as a move and keeps the contact's order. Otherwise a new
    // contact starts behind one still waiting to be shown.
    void Press(const Vector2& position, uint64_t order) {
        if (IsDown()) {
            Newest()->position = position;
            return;
        }
        // With both slots taken the count stays at 2, so the newest contact is overwritten and the
        // one being shown is kept.
        if (contactCount < static_cast<int>(contacts.size())) {
            ++contactCount;
        }
        *Newest() = Contact{};
        Newest()->order = order;
        Newest()->position = position;
    }

    void Move(const Vector2& position) {
        if (IsDown()) {
            Newest()->position = position;
        }
    }

    // Marks the contact without removing it, so Publish can still show the lift. A second lift is
    // ignored because the finger is no longer down.
    void Lift(TouchPhase phase, const Vector2& position) {
        if (IsDown()) {
            Newest()->position = position;
            Newest()->lifted = true;
            Newest()->liftPhase = phase;
        }
    }

    // Advances one frame; returns false when the finger shows nothing this frame.
    bool Publish(Touch& touch, uint64_t& order) {
        // A lift shown last frame is finished, so the next contact moves up and can show its Began
        // in this same call. With no second contact, the copied slot is stale but the count of 0
        // hides it.
        if (contactCount > 0 && contacts[0].shown && IsLift(contacts[0].shownPhase)) {
            contacts[0] = contacts[1];
            --contactCount;
        }
        if (contactCount == 0) {
            return false;
        }
        Contact& contact = contacts[0];
        Vector2 delta{0.0f, 0.0f};
        // Began comes first even if the contact has already lifted: a press and lift fed between
        // two frames gives Began now and the lift phase on the next call.
        if (!contact.shown) {
            contact.shown = true;
            contact.shownPhase = TouchPhase::Began;
        } else {
            // Covers every move since the last publish: shown at (10, 10), then fed (12, 10) and
            // (15, 10), the delta is (5, 0).
            delta = contact.position - contact.shownPosition;
            if (contact.lifted) {
                contact.shownPhase = contact.liftPhase;
            } else {
                contact.shownPhase =
                    delta != Vector2{0.0f, 0.0f} ? TouchPhase::Moved : TouchPhase::Stationary;
            }
        }
        contact.shownPosition = contact.position;
        touch = Touch{fingerId, contact.position, delta, contact.shownPhase};
        order = contact.order;
        return true;
    }
};

struct KeyStates {
    std::array<bool, KEY_CODE_COUNT> held{};
    std::array<bool, KEY_CODE_COUNT> down{};
    std::array<bool, KEY_CODE_COUNT> up{};
};

int KeyIndex(KeyCode key) {
    return static_cast<int>(key);
}

bool IsTrackedKey(KeyCode key) {
    return KeyIndex(key) > KeyIndex(KeyCode::None) && KeyIndex(key) < KEY_CODE_COUNT;
}

// Needs the mouse key codes to be consecutive from Mouse0.
KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(KeyIndex(KeyCode::Mouse0) + button);
}

bool IsMouseButton(int button) {
    return button >= 0 && button < MOUSE_BUTTON_COUNT;
}

} // namespace

struct Input::State {
    KeyStates fedKeys;   // held: as fed; down/up: changes since the last frame
    KeyStates frameKeys; // published for this frame
    bool anyKeyDown = false;
    Vector2 fedMousePosition{0.0f, 0.0f};
    Vector2 mousePosition{0.0f, 0.0f};
    std::array<Finger, MAX_TOUCHES> fingers{};
    Finger mouse{MOUSE_FINGER_ID};
    std::array<Touch, MAX_TOUCHES> touches{};
    int touchCount = 0;
    uint64_t nextOrder = 0;
};

Input::State& Input::Get() {
    static State state;
    return state;
}

int Input::TouchCount() {
    return Get().touchCount;
}

Touch Input::GetTouch(int index) {
    const State& state = Get();
    assert(index >= 0 && index < state.touchCount && "Input::GetTouch: index out of range");
    // Where assert is compiled out, a bad index gets a default Touch rather than a read past the
    // list.
    if (index < 0 || index >= state.touchCount) {
        return Touch{};
    }
    return state.touches[static_cast<size_t>(index)];
}

bool Input::GetKey(KeyCode key) {
    return IsTrackedKey(key) && Get().frameKeys.held[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return IsTrackedKey(key) && Get().frameKeys.down[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return IsTrackedKey(key) && Get().frameKeys.up[KeyIndex(key)];
}
bool Input::GetMouseButton(int button) {
    return IsMouseButton(button) && GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return IsMouseButton(button) && GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return IsMouseButton(button) && GetKeyUp(MouseKey(button));
}
Vector2 Input::MousePosition() {
    return Get().mousePosition;
}
bool Input::AnyKeyDown() {
    return Get().anyKeyDown;
}

void Input::FeedKey(KeyCode key, bool down) {
    if (!IsTrackedKey(key)) {
        return;
    }
    State& state = Get();
    const int index = KeyIndex(key);
    // Key-repeat stops here; otherwise a held key would raise its down flag again with each
    // repeat.
    if (state.fedKeys.held[index] == down) {
        return;
    }
    // The change flag set below lasts until BeginFrame, so down then up between frames leaves held
    // false with both flags true.
    state.fedKeys.held[index] = down;
    (down ? state.fedKeys.down : state.fedKeys.up)[index] = true;

    if (key == KeyCode::Mouse0) {
        if (down) {
            state.mouse.Press(state.fedMousePosition, state.nextOrder++);
        } else {
            state.mouse.Lift(TouchPhase::Ended, state.fedMousePosition);
        }
    }
}

void Input::FeedMouseButton(int button, bool down) {
    if (IsMouseButton(button)) {
        FeedKey(MouseKey(button), down);
    }
}

void Input::FeedMousePosition(const Vector2& position) {
    State& state = Get();
    state.fedMousePosition = position;
    state.mouse.Move(position);
}

void Input::FeedTouch(int fingerId, TouchPhase phase, const Vector2& position) {
    State& state = Get();
    Finger* finger = nullptr;
    Finger* freeSlot = nullptr;
    // The search for the id goes on past a free slot, so a finger that already has a slot can't
    // take a second one.
    for (Finger& candidate : state.fingers) {
        if (candidate.fingerId == fingerId) {
            finger = &candidate;
            break;
        }
        if (freeSlot == nullptr && candidate.fingerId < 0) {
            freeSlot = &candidate;
        }
    }
    if (phase == TouchPhase::Began) {
        if (finger == nullptr) {
            finger = freeSlot;
            if (finger == nullptr) {
                return; // every slot holds a finger
            }
            finger->fingerId = fingerId;
        }
        finger->Press(position, state.nextOrder++);
    } else if (finger != nullptr) {
        if (IsLift(phase)) {
            finger->Lift(phase, position);
        } else {
            finger->Move(position);
        }
    }
}

void Input::BeginFrame() {
    State& state = Get();
    // Copied before the change flags are cleared, or the frame would lose them. The held flags are
    // kept, as they are state and not events.
    state.frameKeys = state.fedKeys;
    state.fedKeys.down.fill(false);
    state.fedKeys.up.fill(false);
    state.anyKeyDown = false;
    for (const bool down : state.frameKeys.down) {
        state.anyKeyDown = state.anyKeyDown || down;
    }
    state.mousePosition = state.fedMousePosition;

    // Touches oldest first: insertion into the short list keeps it sorted by begin order.
    std::array<uint64_t, MAX_TOUCHES> orders{};
    state.touchCount = 0;
    for (Finger& finger : state.fingers) {
        Touch touch;
        uint64_t order = 0;
        // The slot is freed here and not at the lift; until then the id stays bound to its pending
        // contacts.
        if (!finger.Publish(touch, order)) {
            finger.fingerId = -1;
            continue;
        }
        int slot = state.touchCount++;
        // Slots are reused, so slot order isn't age. Orders 7, 3, 5 build up as 7, then 3 7, then
        // 3 5 7.
        while (slot > 0 && orders[static_cast<size_t>(slot - 1)] > order) {
            orders[static_cast<size_t>(slot)] = orders[static_cast<size_t>(slot - 1)];
            state.touches[static_cast<size_t>(slot)] = state.touches[static_cast<size_t>(slot - 1)];
            --slot;
        }
        orders[static_cast<size_t>(slot)] = order;
        state.touches[static_cast<size_t>(slot)] = touch;
    }

    // The mouse keeps its own phases every frame, but shows only while no finger does.
    Touch mouseTouch;
    uint64_t mouseOrder = 0;
    // Publish must stay on the left of the test so it runs even while fingers are listed;
    // otherwise the mouse phases would stall and show late.
    if (state.mouse.Publish(mouseTouch, mouseOrder) && state.touchCount == 0) {
        state.touches[0] = mouseTouch;
        state.touchCount = 1;
    }
}

void Input::Reset() {
    // Also frees every finger slot and restarts the order count. A key still held reads as up
    // until it is fed down again.
    Get() = State{};
}

} // namespace Engine
