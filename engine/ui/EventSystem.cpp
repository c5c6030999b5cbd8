/*
 * Follows one touch from press to lift and turns it into pointer events for interface objects.
 * Update reads the touches each frame and passes the followed finger on: Press finds the objects
 * that will take the press, click and drag, Move reports movement and may start a drag, and
 * Release sends the closing events, after which Forget resets the state. The chosen objects are
 * held as Ref between frames, because handlers may destroy them at any time. Only the system at
 * the front of the enabled list does this work.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiScreen.h"

#include <glm/geometric.hpp>

#include <vector>

namespace Engine {

namespace {

// Whether the object has a live, enabled component implementing H.
template <typename H>
bool Handles(const GameObject& object) {
    // The handler interfaces are separate from Component, hence the dynamic_cast across the
    // object. Whether the object is active is not asked here; Send checks that on delivery.
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (!component.IsDestroying() && component.IsEnabled() &&
            dynamic_cast<const H*>(&component) != nullptr) {
            return true;
        }
    }
    return false;
}

// The nearest object from `start` up its parents that handles H, or null.
template <typename H>
GameObject* HandlerOf(GameObject* start) {
    // A hit on a label inside a button climbs to the button this way. A null start, meaning
    // nothing was hit, gives null.
    for (Transform* node = start != nullptr ? &start->GetTransform() : nullptr; node != nullptr;
         node = node->GetParent()) {
        if (Handles<H>(node->GetGameObject())) {
            return &node->GetGameObject();
        }
    }
    return nullptr;
}

// Calls `call` on every enabled H component of `object` (the list as it stood when the call began
// is re-read each step, so a handler may add or destroy components).
template <typename H, typename Call>
void Send(GameObject* object, Call call) {
    if (object == nullptr || !object->IsActiveInHierarchy()) {
        return;
    }
    // A handler may destroy the very object being served. The Ref is tested before each step, so
    // the raw pointer is not touched after that.
    const Ref<GameObject> alive(object);
    for (int i = 0; alive && i < object->GetComponentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        if (component.IsDestroying() || !component.IsActiveAndEnabled()) {
            continue;
        }
        if (H* handler = dynamic_cast<H*>(&component)) {
            call(*handler);
        }
    }
}

// Whether every enabled press filter on `object` accepts the press.
bool FiltersOfAccept(const GameObject& object, const PointerEventData& event) {
    // An object without filters accepts, and the first refusal settles the answer.
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (component.IsDestroying() || !component.IsActiveAndEnabled()) {
            continue;
        }
        const auto* filter = dynamic_cast<const IPressFilter*>(&component);
        if (filter != nullptr && !filter->AcceptsPress(event)) {
            return false;
        }
    }
    return true;
}

// Kept in enabling order: when the front system is disabled, the next one in the list takes over.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

} // namespace

EventSystem::~EventSystem() {
    std::erase(EnabledSystems(), this);
}

EventSystem* EventSystem::Current() {
    return EnabledSystems().empty() ? nullptr : EnabledSystems().front();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

float EventSystem::DragThresholdPixels() const {
    return UiScreen::MillimetresToPixels(dragThresholdMillimetres);
}

GameObject* EventSystem::RaycastTop(const Vector2& screenPosition) {
    const std::vector<Canvas*>& canvases = Canvas::InDrawOrder();
    // Both loops run backwards, since what is drawn last lies on top. Each layout is brought up to
    // date before its draw order is read, because the entries hold raw pointers that a stale list
    // could leave dangling.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (!(*canvas)->IsScreenSpace()) {
            continue;
        }
        (*canvas)->UpdateLayout();
        // Clips and graphics are in canvas units: at a scale of 0.5, the pixel (270, 480) is the
        // point (540, 960).
        const Vector2 point = screenPosition / (*canvas)->GetScaleFactor();
        const std::vector<CanvasDrawEntry>& order = (*canvas)->GetDrawOrder();
        for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
            const Graphic& graphic = *entry->graphic;
            if (!graphic.raycastTarget || (entry->clipped && !entry->clip.Contains(point)) ||
                !graphic.Raycast(point) || !CanvasGroup::AllowsRaycasts(graphic)) {
                continue;
            }
            return &graphic.GetGameObject();
        }
    }
    return nullptr;
}

bool EventSystem::AcceptsPress(const GameObject& object, const PointerEventData& event) {
    for (const Transform* node = &object.GetTransform(); node != nullptr; node = node->GetParent()) {
        if (!FiltersOfAccept(node->GetGameObject(), event)) {
            return false;
        }
    }
    return true;
}

void EventSystem::Update() {
    if (Current() != this) {
        return;
    }
    Canvas::UpdateAllLayouts();
    const int touches = Input::TouchCount();
    if (!_tracking) {
        if (touches == 0) {
            _waitForNoTouch = false;
            return;
        }
        const Touch first = Input::GetTouch(0);
        // Only a touch seen from its beginning may press. A finger already down, for example when
        // the system is enabled, blocks new presses until a frame without touches clears the flag.
        if (_waitForNoTouch || first.phase != TouchPhase::Began) {
            _waitForNoTouch = true;
            return;
        }
        _fingerId = first.fingerId;
        Press(first.position);
        return;
    }
    // Searched by finger id, because the followed touch need not stay at index 0 while other
    // fingers come and go.
    for (int i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId != _fingerId) {
            continue;
        }
        switch (touch.phase) {
        // A Began for the finger already followed counts as movement, so a press is not started
        // twice.
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(touch.position);
            break;
        case TouchPhase::Ended:
            Release(touch.position, false);
            break;
        case TouchPhase::Canceled:
            Release(touch.position, true);
            break;
        }
        return;
    }
    Release(_event.position, true); // the finger vanished without an end (focus loss)
}

void EventSystem::OnDisable() {
    // Whatever received a pointer-down still gets its pointer-up, and a running drag its end, so
    // no control stays pressed. Being canceled, the release cannot click.
    if (_tracking) {
        Release(_event.position, true);
    }
    std::erase(EnabledSystems(), this);
}

void EventSystem::Press(const Vector2& position) {
    // Set before the filters are asked, so that a refused press is still followed to its end.
    _tracking = true;
    _event = {position, {0.0f, 0.0f}, position, false, Time::FrameCount(), Time::UnscaledTimeAsDouble()};
    GameObject* hit = RaycastTop(position);
    if (hit != nullptr && !AcceptsPress(*hit, _event)) {
        // The three targets are still empty from the last Forget, so the later Move and Release
        // find nobody to send to.
        return; // followed until it lifts, so it reaches nothing beneath either
    }
    // Each target is looked up separately from the same hit: a button in a scrolling list can take
    // the press and the click while the list above it takes the drag.
    GameObject* pressed = HandlerOf<IPointerDownHandler>(hit);
    _pressed = Ref<GameObject>(pressed);
    _clickable = Ref<GameObject>(HandlerOf<IPointerClickHandler>(hit));
    _draggable = Ref<GameObject>(HandlerOf<IDragHandler>(hit));
    _clickAllowed = static_cast<bool>(_clickable);
    // Handlers get a copy. One that disables this system makes Forget clear `_event` while the
    // handler is still reading its argument.
    const PointerEventData event = _event;
    Send<IPointerDownHandler>(pressed, [&](IPointerDownHandler& handler) { handler.OnPointerDown(event); });
}

void EventSystem::Move(const Vector2& position) {
    _event.delta = position - _event.position;
    _event.position = position;
    // Distance is measured from where the press began, so slow movement adds up. With a threshold
    // of 14 px, a press at x = 100 that moves to 108 and then 114 starts dragging on the second
    // step, and the first drag event carries a delta of 6, not 14.
    if (!_event.dragging && _draggable &&
        glm::length(position - _event.pressPosition) >= DragThresholdPixels()) {
        _event.dragging = true;
        // Stays off for the rest of the press, even if the finger returns to where it started.
        _clickAllowed = false;
        const PointerEventData event = _event;
        Send<IBeginDragHandler>(_draggable.Get(),
                                [&](IBeginDragHandler& handler) { handler.OnBeginDrag(event); });
    }
    // A finger that rests gives a zero delta and no drag event.
    if (_event.dragging && (_event.delta.x != 0.0f || _event.delta.y != 0.0f)) {
        const PointerEventData event = _event;
        Send<IDragHandler>(_draggable.Get(), [&](IDragHandler& handler) { handler.OnDrag(event); });
    }
}

void EventSystem::Release(const Vector2& position, bool canceled) {
    // The lift may bring a last step of movement. Handling it first lets a quick flick still
    // become a drag instead of a click.
    if (position != _event.position) {
        Move(position);
    }
    const PointerEventData event = _event;
    // The pointer-up goes out before the click, so a control has left its pressed state when its
    // click runs. The handler may destroy the click target, which is why `_clickable` is tested
    // again below.
    Send<IPointerUpHandler>(_pressed.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(event); });
    // A click needs the same handling object under the finger at the lift, so sliding off a button
    // drops it. Handlers are compared rather than hit graphics, so pressing a button's label and
    // lifting on its background still clicks.
    if (_clickAllowed && !canceled && _clickable &&
        HandlerOf<IPointerClickHandler>(RaycastTop(position)) == _clickable.Get() &&
        AcceptsPress(*_clickable, event)) {
        Send<IPointerClickHandler>(_clickable.Get(),
                                   [&](IPointerClickHandler& handler) { handler.OnPointerClick(event); });
    }
    if (event.dragging) {
        Send<IEndDragHandler>(_draggable.Get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(event); });
    }
    Forget();
}

void EventSystem::Forget() {
    _tracking = false;
    _event = {};
    _pressed = {};
    _clickable = {};
    _draggable = {};
    _clickAllowed = false;
    // The lifting finger is still in the touch list during its Ended frame, so a count of 1 is
    // that finger alone and a new press may follow at once. With 2 or more, another finger is
    // down, and the wait lasts until all have lifted.
    _waitForNoTouch = Input::TouchCount() > 1;
}

void EventSystem::Reflect(TypeBuilder<EventSystem>& type) {
    type.Field("dragThresholdMillimetres", &EventSystem::dragThresholdMillimetres);
}

} // namespace Engine
