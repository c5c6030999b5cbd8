/*
 * Hooks Clicked to one button in Start; from then on each click hands the current _sound to
 * UiSounds.
 */
#include "game/UI/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/UI/UiSounds.h"

namespace Tavrel {

void ButtonSound::Start() {
    Engine::Button* button = GetComponent<Engine::Button>();
    // Children are searched only when the object has no Button itself, so its own control wins.
    if (button == nullptr) {
        button = GetComponentInChildren<Engine::Button>(true);
    }
    if (button == nullptr) {
        Engine::Log::Warning("ButtonSound on '{}': no Button on the object or its children; silent",
                             GetName());
        return;
    }
    _button = Engine::Ref<Engine::Button>(button);
    button->onClick.Add(Engine::Listener<>::Of<&ButtonSound::Clicked>(this));
}

void ButtonSound::Clicked() {
    UiSounds::Play(_sound);
}

} // namespace Tavrel
