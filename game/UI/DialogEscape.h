#pragma once
// DialogEscape: the desktop's Escape key for a dialog panel. While its object is active, Escape
// clicks `_button` (the dialog's close or continue button), so the key does exactly what the
// button does. Put it only on dialogs: the run's own panels have none, so Escape never ends or
// leaves a level. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace Modules::UI {

class DialogEscape final : public Engine::Component {
public:
    void SetButton(Engine::Button* button) { _button = Engine::Ref<Engine::Button>(button); }

    void Update() override;

    static void Reflect(Engine::TypeBuilder<DialogEscape>& type) {
        type.Field("_button", &DialogEscape::_button);
    }

private:
    Engine::Ref<Engine::Button> _button;
};

} // namespace Modules::UI
