/*
 * Finds the button control once at start and subscribes Clicked, which forwards to the derived
 * class's OnClick.
 */
#include "game/UI/BaseButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tavrel {

void BaseButton::Start() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (button == nullptr) {
        button = GetComponentInChildren<Engine::Button>(true);
    }
    if (button == nullptr) {
        Engine::Log::Warning("BaseButton on '{}': no Button on the object or its children", GetName());
        // Returning here leaves _button null, so GetButton() reports no control.
        return;
    }
    _button = Engine::Ref<Engine::Button>(button);
    button->onClick.Add(Engine::Listener<>::Of<&BaseButton::Clicked>(this));
}

} // namespace Tavrel
