/*
 * Marks the nearest canvas's layout dirty when the mask is switched on or off, so that the next
 * layout takes the change into account.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Mask::OnEnable() {
    if (Canvas* canvas = GetComponentInParent<Canvas>(true)) {
        canvas->MarkLayoutDirty();
    }
}

void Mask::OnDisable() {
    if (Canvas* canvas = GetComponentInParent<Canvas>(true)) {
        canvas->MarkLayoutDirty();
    }
}

void Mask::Reflect(TypeBuilder<Mask>& type) {
    type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

} // namespace Engine
