#pragma once
// LabelControllerShow: shows the objects of `_disableBeforeStar` (an enemy tile's labels and
// markers) only while the level is being played. When enabled it hides them; "TAP_TO_PLAY" shows
// them; "ALL_HUMAN_IN_CROWD_PALYER_DESTROY", "START_BOSS_FIGHT", "ON_FINISH_STAIR" and
// "OPEN_BONUS_GATE" hide them again (heard while enabled). Entries that were never set or have
// been destroyed (a beaten crowd takes its label with it) are skipped.
//
// Place it after the objects it lists (a tile's last child): objects wake parent first, in
// child order, and an object hidden before it first woke stays asleep until shown, so a label
// would not yet have found the number it shows (it would read nothing until that number next
// changed). Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/Foundation/EventArg.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Tavrel {

class LabelControllerShow final : public Engine::Component {
public:
    /// Activates (true) or deactivates every live object of `_disableBeforeStar`.
    void ToggleShow(bool enabled);

    const std::vector<Engine::Ref<Engine::GameObject>>& DisableBeforeStar() const {
        return _disableBeforeStar;
    }

    /// Listens to the events above, then hides the objects.
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Engine::TypeBuilder<LabelControllerShow>& type) {
        type.Field("_disableBeforeStar", &LabelControllerShow::_disableBeforeStar);
    }

private:
    void OnShow(const EventArg& data);
    void OnHide(const EventArg& data);

    std::vector<Engine::Ref<Engine::GameObject>> _disableBeforeStar;
};

} // namespace Tavrel
