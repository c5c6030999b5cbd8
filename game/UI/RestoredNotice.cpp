/*
 * Asks Prefs at each enable; without a _notice object the flag stays untaken.
 */
#include "game/UI/RestoredNotice.h"

#include "engine/core/Prefs.h"

namespace Modules::UI {

void RestoredNotice::OnEnable() {
    if (Engine::GameObject* notice = _notice.Get()) {
        notice->SetActive(Engine::Prefs::TakeRestoredFromBackupNotice());
    }
}

} // namespace Modules::UI
