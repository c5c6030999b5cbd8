#pragma once
// UiBehaviour: the base of the interface components that take part in layout and drawing. Its
// role lets the canvas's layout pass sort an object's components with one cast each instead of
// one lookup per kind (the pass visits every interface object whenever the layout is dirty).
#include "engine/core/Component.h"

#include <cstdint>

namespace Engine {

enum class UiRole : uint8_t {
    Other,
    RectTransform,
    Canvas,
    Graphic,
    CanvasGroup,
    Mask,
    LayoutGroup,
    SafeArea,
};

class UiBehaviour : public Component {
public:
    /// What the layout pass does with this component.
    virtual UiRole Role() const { return UiRole::Other; }

protected:
    UiBehaviour() = default;
    UiBehaviour(const UiBehaviour& other) = default;
};

} // namespace Engine
