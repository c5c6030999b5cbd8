#pragma once
// RestoredNotice: a small line on the start panel telling the player that their progress came
// back from the backup because the save file was damaged. It shows `_notice` (the line and its
// backdrop) the first time it is enabled after such a restore (once per run) and hides it every
// other time; the store's log line names the files. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Modules::UI {

class RestoredNotice final : public Engine::Component {
public:
    void OnEnable() override;

    void SetNotice(Engine::GameObject* notice) { _notice = Engine::Ref<Engine::GameObject>(notice); }

    static void Reflect(Engine::TypeBuilder<RestoredNotice>& type) {
        type.Field("_notice", &RestoredNotice::_notice);
    }

private:
    Engine::Ref<Engine::GameObject> _notice;
};

} // namespace Modules::UI
