/*
 * Converts the canvas's safe area into anchor fractions, leaving the rectangle untouched while the
 * canvas has no size.
 */
#include "engine/ui/SafeAreaRect.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void SafeAreaRect::Apply(const Canvas& canvas, RectTransform& rect) const {
    const Vector2 size = canvas.GetSize();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const UiRect safe = canvas.GetSafeArea();
    const float bottom = safe.y + extraBottom;
    const float top = safe.y + safe.height - extraTop;
    // Drive avoids marking the layout dirty from within the layout pass. With height 2000, safe
    // area 100 to 1900 and extraTop 50, the vertical anchors are 0.05 and 0.925.
    rect.Drive({safe.x / size.x, bottom / size.y}, {(safe.x + safe.width) / size.x, top / size.y},
               {0.0f, 0.0f}, {0.0f, 0.0f});
}

void SafeAreaRect::Reflect(TypeBuilder<SafeAreaRect>& type) {
    type.Field("extraTop", &SafeAreaRect::extraTop);
    type.Field("extraBottom", &SafeAreaRect::extraBottom);
}

} // namespace Engine
