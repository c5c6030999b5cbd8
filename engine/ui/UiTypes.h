#pragma once
// RegisterUiTypes: makes the interface components known to data (templates and scenes) under the
// names designers use: RectTransform, Canvas, CanvasGroup, Image, Button, PointerDownTrigger,
// ScrollRect, Mask, GridLayoutGroup, HorizontalLayoutGroup, LayoutElement, SafeAreaRect,
// EventSystem. Call at start-up, before any data is read; later calls do nothing.
namespace Engine {

void RegisterUiTypes();

} // namespace Engine
