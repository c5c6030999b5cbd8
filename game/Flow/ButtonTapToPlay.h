#pragma once
// ButtonTapToPlay: the start panel's tap area. The run starts the moment a finger lands on it,
// not on the release: when it first runs it takes the PointerDownTrigger on its own object (or
// the first among its children, inactive ones included) and acts on its press. Without one it
// falls back to the click of a Button, as every BaseButton does. Acting sends the tap-to-play
// analytics event (when the analytics facade exists), then emits "TAP_TO_PLAY".
// Main thread only.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerDownTrigger.h"
#include "game/UI/BaseButton.h"

namespace Tavrel {

class ButtonTapToPlay final : public BaseButton {
public:
    ButtonTapToPlay() = default;
    ButtonTapToPlay(const ButtonTapToPlay& other) : BaseButton(other) {}

    void Start() override;

    static void Reflect(Engine::TypeBuilder<ButtonTapToPlay>& /*type*/) {}

protected:
    void OnClick() override;

private:
    void Pressed(const Engine::PointerEventData& event);

    Engine::Ref<Engine::PointerDownTrigger> _trigger;
};

} // namespace Tavrel
