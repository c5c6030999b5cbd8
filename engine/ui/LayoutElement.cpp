/*
 * Passes a layout element's changes on to the canvas above it and registers its fields by name.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

// The fields are plain public members, so code that changes one must call this itself; without a
// canvas above, nothing happens.
void LayoutElement::MarkLayoutDirty() const {
    if (Canvas* canvas = GetComponentInParent<Canvas>(true)) {
        canvas->MarkLayoutDirty();
    }
}

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& type) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    type.Field("minWidth", &LayoutElement::minWidth);
    type.Field("minHeight", &LayoutElement::minHeight);
    type.Field("preferredWidth", &LayoutElement::preferredWidth);
    type.Field("preferredHeight", &LayoutElement::preferredHeight);
    type.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    type.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

} // namespace Engine
