/*
 * Puts a theme sprite on an interface image, with Start and the level-load event both leading to
 * Apply. The lookup is repeated on each event because the manager may have changed themes in
 * between.
 */
#include "game/Palette/ColoringImg.h"

#include "engine/core/GameObject.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Palette/ColoringTargets.h"
#include "game/Palette/PalitraManager.h"

namespace Tavrel::Palitra {

void ColoringImg::OnEnable() {
    EventManager::StartListening(GameEventType::LEVEL_DID_LOAD,
                                 EventListener::Of<&ColoringImg::OnLevelDidLoad>(this));
}

void ColoringImg::OnDisable() {
    // The listener is built afresh here, so it must name the same method and object as in OnEnable
    // to match the one added there.
    EventManager::StopListening(GameEventType::LEVEL_DID_LOAD,
                                EventListener::Of<&ColoringImg::OnLevelDidLoad>(this));
}

void ColoringImg::Start() {
    Apply();
}

void ColoringImg::OnLevelDidLoad(const EventArg& /*data*/) {
    Apply();
}

void ColoringImg::Apply() {
    PalitraManager* manager = PalitraManager::Instance();
    auto* image = GetComponent<ISpriteColoringTarget>();
    if (manager == nullptr || image == nullptr) {
        return;
    }
    const SpriteId& sprite = manager->AddColoring(*this);
    if (sprite.IsSet()) {
        image->SetSprite(sprite.Id());
    }
}

} // namespace Tavrel::Palitra
