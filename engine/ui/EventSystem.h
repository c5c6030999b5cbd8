#pragma once
// EventSystem: turns the first touch (or the mouse acting as touch 0) into pointer events for the
// interface. Put one on an object of the scene; it works in its Update, after laying out every
// dirty canvas, so events see this frame's rectangles.
//
// Routing: a press goes to the top-most raycast target under it — canvases by sorting order, then
// graphics in drawing order, the last drawn first; graphics with `raycastTarget` off, under a
// CanvasGroup with `blocksRaycasts` off, or outside their mask are passed through. World-space
// canvases take no pointers. From the object hit, each event goes to the nearest object up the
// parents that handles it (PointerHandlers.h).
//
// Press filters (IPressFilter): a press that a filter on the object hit or one of its parents
// refuses (a panel that has just opened) reaches nothing — no down, up, click or
// drag — yet is followed until it lifts, so it never falls through to what lies beneath. A click
// also needs the clicked object's filters to accept the press at its release (a panel opened anew
// while the finger was down refuses it).
//
// Drags: a press that moves `dragThresholdMillimetres` (2 mm by default: 31 px on a 400 ppi phone;
// where the density is unknown UiScreen assumes a 140 mm tall screen, so 27 px on 1080 x 1920 and
// 14 px in the 540 x 960 desktop window) away from where it began becomes a drag of the nearest
// object above the hit that handles drags (a ScrollRect): begin-drag, then a drag event every frame
// it moves, end-drag after the release's pointer-up; it then fires no click. A press with nothing
// to drag stays a press.
//
// Only the first touch drives the interface: a touch is followed only if it began while no other
// finger was down; other fingers are ignored until it lifts, and a finger already down when the
// followed one lifts does not take over. With several event systems enabled, only the first one
// enabled works (a second would send every event twice). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class GameObject;

class EventSystem : public Component {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other)
        : Component(other), dragThresholdMillimetres(other.dragThresholdMillimetres) {}
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem() override;

    /// How far a press moves before it becomes a drag, in millimetres of screen.
    float dragThresholdMillimetres = 2.0f;

    /// The threshold in pixels for the current screen.
    float DragThresholdPixels() const;
    /// The object of the top-most graphic that takes pointers at `screenPosition` (pixels), or null.
    static GameObject* RaycastTop(const Vector2& screenPosition);
    /// Whether every press filter on `object` and its parents accepts the press.
    static bool AcceptsPress(const GameObject& object, const PointerEventData& event);
    /// True while a press is followed.
    bool IsPointerDown() const { return _tracking; }
    bool IsDragging() const { return _tracking && _event.dragging; }

    /// The event system that works: the first enabled one, or null.
    static EventSystem* Current();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<EventSystem>& type);

private:
    void Press(const Vector2& position);
    void Move(const Vector2& position);
    void Release(const Vector2& position, bool canceled);
    void Forget();

    PointerEventData _event;
    Ref<GameObject> _pressed;   // the object whose handlers took the press
    Ref<GameObject> _clickable; // the object that would take the click
    Ref<GameObject> _draggable; // the object that would take a drag
    int _fingerId = 0;
    bool _tracking = false;
    bool _clickAllowed = false;
    bool _waitForNoTouch = false; // a finger we do not follow is down
};

} // namespace Engine
