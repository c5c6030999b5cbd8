/*
 * Looks up a colour by key in the PalitraManager and sets it on the label, once, in Start.
 */
#include "game/Palette/ColoringTextColor.h"

#include "engine/core/GameObject.h"
#include "game/Palette/ColoringTargets.h"
#include "game/Palette/PalitraManager.h"

namespace Tavrel::Palitra {

void ColoringTextColor::Start() {
    PalitraManager* manager = PalitraManager::Instance();
    auto* label = GetComponent<IColorColoringTarget>();
    if (manager == nullptr || label == nullptr) {
        return;
    }
    // No check for a missing key is needed, since the lookup falls back to a colour.
    label->SetColor(manager->AddColoring(*this));
}

} // namespace Tavrel::Palitra
