/*
 * Puts the interface's component classes into the engine's type registry, each under the text name
 * by which data refers to it. It is one straight run of registrations behind a single guard and
 * keeps no state of its own; the registry itself remembers whether the run has happened.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshPreview.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaRect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDemo.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticles.h"

namespace Engine {

void RegisterUiTypes() {
    // RectTransform stands for the whole set: it is the first type registered below and nothing
    // returns between it and the last, so finding it means an earlier call went through the list.
    if (TypeRegistry::Find("RectTransform") != nullptr) {
        return; // registered already (tests may call it more than once)
    }
    TypeRegistry::RegisterComponent<RectTransform>("RectTransform");
    TypeRegistry::RegisterComponent<Canvas>("Canvas");
    TypeRegistry::RegisterComponent<CanvasGroup>("CanvasGroup");
    // The registered name differs from the class name here: data says "Image", code says UiImage.
    TypeRegistry::RegisterComponent<UiImage>("Image");
    TypeRegistry::RegisterComponent<Text>("Text");
    TypeRegistry::RegisterComponent<Button>("Button");
    TypeRegistry::RegisterComponent<ScrollRect>("ScrollRect");
    TypeRegistry::RegisterComponent<PointerDownTrigger>("PointerDownTrigger");
    TypeRegistry::RegisterComponent<Mask>("Mask");
    TypeRegistry::RegisterComponent<MeshPreview>("MeshPreview");
    TypeRegistry::RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    TypeRegistry::RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    TypeRegistry::RegisterComponent<LayoutElement>("LayoutElement");
    TypeRegistry::RegisterComponent<SafeAreaRect>("SafeAreaRect");
    TypeRegistry::RegisterComponent<EventSystem>("EventSystem");
    TypeRegistry::RegisterComponent<UiDemo>("UiDemo");
    TypeRegistry::RegisterComponent<UiParticles>("UiParticles");
}

} // namespace Engine
