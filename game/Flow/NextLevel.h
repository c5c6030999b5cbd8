#pragma once
// NextLevel: a click emits "TAP_TO_NEXT" (the win panel: go on to the next level).
// Main thread only.
#include "engine/core/TypeBuilder.h"
#include "game/UI/BaseButton.h"

namespace Tavrel {

class NextLevel final : public BaseButton {
public:
    NextLevel() = default;
    NextLevel(const NextLevel& other) : BaseButton(other) {}

    static void Reflect(Engine::TypeBuilder<NextLevel>& /*type*/) {}

protected:
    void OnClick() override;
};

} // namespace Tavrel
