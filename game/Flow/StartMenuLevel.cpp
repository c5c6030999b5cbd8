/*
 * Redraws a progress strip from the palette step and the win count. Refresh does all the work and
 * keeps nothing between calls, so enabling, the level-load event and Start can each call it. The
 * flag set on enabling tells Start whether that first refresh already happened.
 */
#include "game/Flow/StartMenuLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "game/Flow/CountMath.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Palette/PalitraManager.h"

namespace Tavrel {

namespace {

// Leaves the image as it is when there is no slot, no sprite id or no art library to load from.
void ShowPicture(Engine::UiImage* image, const Palitra::SpriteId& sprite) {
    if (image == nullptr || sprite.Id().Empty() || !Engine::ArtLibrary::HasCurrent()) {
        return;
    }
    image->SetSprite({Engine::ArtLibrary::Current().GetTexture(sprite.Id()), sprite.Id().ToString()});
}

} // namespace

void StartMenuLevel::OnEnable() {
    _isEnable = Palitra::PalitraManager::Instance() != nullptr;
    if (!_isEnable) {
        return;
    }
    Refresh();
    EventManager::StartListening(GameEventType::LEVEL_DID_LOAD,
                                 EventListener::Of<&StartMenuLevel::OnLevelDidLoad>(this));
}

void StartMenuLevel::OnDisable() {
    EventManager::StopListening(GameEventType::LEVEL_DID_LOAD,
                                EventListener::Of<&StartMenuLevel::OnLevelDidLoad>(this));
}

void StartMenuLevel::Start() {
    if (!_isEnable) {
        Refresh();
    }
}

void StartMenuLevel::OnLevelDidLoad(const EventArg& /*data*/) {
    Refresh();
}

// Everything is placed relative to k, the current slot. With five slots and k = 2, slots 0 and 1
// get sprite 1, slot 2 gets the marker, and slots 3 and 4 get sprite 0.
void StartMenuLevel::Refresh() {
    const int k = Palitra::PalitraManager::StepBeforeChangePalitra();
    for (size_t i = 0; i < _imageLevels.size(); ++i) {
        Engine::UiImage* slot = _imageLevels[i].Get();
        if (slot == nullptr) {
            continue;
        }
        if (static_cast<int>(i) == k) {
            if (Engine::GameObject* marker = _selectedLevel.Get()) {
                marker->GetTransform().SetParent(&slot->GetTransform(), false);
                marker->GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
            }
            // The current slot keeps whatever sprite it had; only the marker sets it apart.
            continue;
        }
        const size_t sprite = static_cast<int>(i) < k ? 1 : 0;
        if (sprite < _levelSprites.size()) {
            slot->SetSprite(_levelSprites[sprite]);
        }
    }
    const int32_t won = Modules::Saves::Saves::LevelCompleteSum().Value();
    for (size_t index = 0; index < _skulls.size(); ++index) {
        if (Engine::GameObject* skull = _skulls[index].Get()) {
            // The icon's distance from the current slot is also its distance in levels. With 7 won
            // and k = 2, icon 0 gives j = -2 and tests level 5, while icon 4 tests level 9.
            const int32_t j = CountMath::WrappingSub(static_cast<int32_t>(index), k);
            skull->SetActive(GameManager::LevelIsBoss(CountMath::WrappingAdd(won, j)));
        }
    }
    // Start can get here without a palette manager; the end pictures then stay unchanged.
    if (const Palitra::PalitraManager* palette = Palitra::PalitraManager::Instance()) {
        if (!_imagePalitraLevels.empty()) {
            ShowPicture(_imagePalitraLevels[0].Get(), palette->GetCurrentSprite());
        }
        if (_imagePalitraLevels.size() > 1) {
            ShowPicture(_imagePalitraLevels[1].Get(), palette->GetNextSprite());
        }
    }
}

} // namespace Tavrel
