#pragma once
// The pointer handler interfaces: a component that implements one receives that event from the
// event system. The event goes to the nearest object, from the one hit up through its parents,
// that has a component implementing the interface, and to every such component on it (in
// component order). Kept together because they are one small family of one-function interfaces.
//
// IPressFilter is the one that is asked rather than told: a press reaches nothing when a filter on
// the object hit or any of its parents refuses it (a panel that has just opened), and a click
// only when the clicked object's filters still accept the press at its release.
//
// Order of one press: OnPointerDown; then either OnPointerUp and OnPointerClick (when released
// over the pressed object and it never became a drag), or — once it moved past the drag
// threshold — OnBeginDrag, OnDrag per moved frame, OnPointerUp and OnEndDrag.
#include "engine/ui/PointerEventData.h"

namespace Engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

class IPressFilter {
public:
    virtual ~IPressFilter() = default;
    /// False: the press (`event.pressFrame`, `event.pressTime`) is not for this object or its children.
    virtual bool AcceptsPress(const PointerEventData& event) const = 0;
};

} // namespace Engine
