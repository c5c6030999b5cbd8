#pragma once
// StartMenuLevel: the level-progress strip of the start panel — one marker per level of the
// current colour theme's cycle, the current one holding the "you are here" marker, the ones
// before it shown as done, a boss icon on every boss level, and the current and next themes'
// pictures at the ends.
//
// It refreshes when enabled, on every "LEVEL_DID_LOAD" and, if there was no colour-theme manager
// when it was enabled (it then neither refreshes nor subscribes), once when it first runs. With
// k = PalitraManager::StepBeforeChangePalitra(): slot k takes `_selectedLevel` (re-parented,
// local position zero), slot i < k shows `_levelSprites`[1], later slots `_levelSprites`[0];
// boss icon k + j shows exactly when GameManager::LevelIsBoss(LevelCompleteSum + j). Missing
// entries (fewer sprites, fewer icons, destroyed objects) are skipped. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/Foundation/EventArg.h"

#include <vector>

namespace Tavrel {

class StartMenuLevel final : public Engine::Component {
public:
    /// Rebuilds the strip now.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    std::vector<Engine::Ref<Engine::UiImage>>& ImageLevels() { return _imageLevels; }
    std::vector<Engine::Sprite>& LevelSprites() { return _levelSprites; }
    std::vector<Engine::Ref<Engine::GameObject>>& Skulls() { return _skulls; }
    void SetSelectedLevel(Engine::GameObject* marker) {
        _selectedLevel = Engine::Ref<Engine::GameObject>(marker);
    }

    static void Reflect(Engine::TypeBuilder<StartMenuLevel>& type) {
        type.Field("_imageLevels", &StartMenuLevel::_imageLevels)
            .Field("_levelSprites", &StartMenuLevel::_levelSprites)
            .Field("_selectedLevel", &StartMenuLevel::_selectedLevel)
            .Field("_skulls", &StartMenuLevel::_skulls)
            .Field("_imagePalitraLevels", &StartMenuLevel::_imagePalitraLevels);
    }

private:
    void OnLevelDidLoad(const EventArg& data);

    std::vector<Engine::Ref<Engine::UiImage>> _imageLevels;
    std::vector<Engine::Sprite> _levelSprites; // [0] not yet played, [1] done
    Engine::Ref<Engine::GameObject> _selectedLevel;
    std::vector<Engine::Ref<Engine::GameObject>> _skulls;
    std::vector<Engine::Ref<Engine::UiImage>> _imagePalitraLevels; // current and next theme
    bool _isEnable = false;                                        // refreshed and subscribed on enabling
};

} // namespace Tavrel
