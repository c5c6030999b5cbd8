/*
 * Hands the sound's name to UiSounds and finishes without awaiting anything.
 */
#include "game/UI/PlayUiSound.h"

#include "engine/assets/IDataCheck.h"
#include "game/UI/UiSounds.h"

namespace Tavrel {

Engine::Routine PlayUiSound::Do(SequenceSite site) {
    if (UiSounds* sounds = UiSounds::Instance()) {
        sounds->PlaySound(_sound); // warns itself about a name it does not know
    } else {
        site.Warn("PlayUiSound", "_sound", "has no UiSounds beside the panel manager to play it; skipped");
    }
    // With nothing awaited above, this statement is what makes the function a coroutine.
    co_return;
}

void PlayUiSound::CheckData(Engine::DataCheck& check, const std::string& entry) const {
    // These names must keep in step with those UiSounds plays, or good data gets a warning.
    if (_sound != UiSounds::CLICK && _sound != UiSounds::COIN && _sound != UiSounds::CHEER) {
        check.Warning(entry + "/_sound", "click, coin or cheer", _sound);
    }
}

} // namespace Tavrel
