#pragma once
// PlayUiSound: a presentation step that plays the interface sound `_sound` ("click", "coin",
// "cheer") through UiSounds and ends at once, without waiting for the sound: the win panel's list
// plays the cheer as it shows. Without UiSounds, or with a name it does not know, the step logs a
// warning naming its site and goes on. Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

#include <string>

namespace Tavrel {

class PlayUiSound final : public ISequence {
public:
    std::string _sound = "cheer";

    Engine::Routine Do(SequenceSite site) override;
    void CheckData(Engine::DataCheck& check, const std::string& entry) const override;

    static void Reflect(Engine::TypeBuilder<PlayUiSound>& type) {
        type.Field("_sound", &PlayUiSound::_sound).NonEmpty();
    }
};

} // namespace Tavrel
