#pragma once
// ButtonSound: a button's click sound. When it first runs it takes the clickable control on its own
// object or, if there is none, the first one among its children (inactive ones included), as
// BaseButton does, and each click of it plays `_sound` (default "click") through UiSounds, which
// plays from the canvas and so outlives the panel the click may hide. Without a control it logs a
// warning naming its object and does nothing. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

#include <string>

namespace Tavrel {

class ButtonSound final : public Engine::Component {
public:
    ButtonSound() = default;
    ButtonSound(const ButtonSound& other) : Engine::Component(other), _sound(other._sound) {}
    ButtonSound& operator=(const ButtonSound&) = delete;

    void Start() override;

    /// The control found at start, or null.
    Engine::Button* GetButton() const { return _button.Get(); }

    static void Reflect(Engine::TypeBuilder<ButtonSound>& type) {
        type.Field("_sound", &ButtonSound::_sound);
    }

private:
    void Clicked();

    std::string _sound = "click";
    Engine::Ref<Engine::Button> _button;
};

} // namespace Tavrel
