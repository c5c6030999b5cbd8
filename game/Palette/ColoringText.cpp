/*
 * Looks up a font id by key in the PalitraManager and hands it to the label on the same object,
 * once, in Start.
 */
#include "game/Palette/ColoringText.h"

#include "engine/core/GameObject.h"
#include "game/Palette/ColoringTargets.h"
#include "game/Palette/PalitraManager.h"

namespace Tavrel::Palitra {

void ColoringText::Start() {
    PalitraManager* manager = PalitraManager::Instance();
    auto* label = GetComponent<IFontColoringTarget>();
    if (manager == nullptr || label == nullptr) {
        return;
    }
    const FontId& font = manager->AddColoring(*this);
    if (font.IsSet()) {
        label->SetFont(font.Id());
    }
}

} // namespace Tavrel::Palitra
