/*
 * Polls for Escape in Update and forwards the press to the referenced button, if any.
 */
#include "game/UI/DialogEscape.h"

#include "engine/core/Input.h"

namespace Modules::UI {

void DialogEscape::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        if (Engine::Button* button = _button.Get()) {
            button->Click();
        }
    }
}

} // namespace Modules::UI
