#pragma once
// ToggleShowUI: a button that hides or shows chosen interface elements and remembers the choice
// in the preference "SHOW_UI" (1 shown, 0 hidden).
//
// When it first runs: the state is the stored value, or 1 (then stored) when there is none; the
// images' colours are remembered; the state is applied; the click is bound (BaseButton). Each
// click flips the state, stores it and applies it. Applying "shown" gives every image back its
// remembered colour, enables every text label and activates every listed object; "hidden" makes
// the images fully transparent (0, 0, 0, 0), disables the labels and deactivates the objects.
// Then "TOGGLE_SHOW_UI" is emitted with true when shown (skipped, with a warning, when there is
// no event bus). Main thread only.
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"
#include "game/UI/BaseButton.h"

#include <string_view>
#include <vector>

namespace Modules::UI {

class ToggleShowUI final : public Tavrel::BaseButton {
public:
    static constexpr std::string_view TOGGLE_SHOW_UI = "TOGGLE_SHOW_UI";
    static constexpr std::string_view KEY = "SHOW_UI";

    ToggleShowUI() = default;
    ToggleShowUI(const ToggleShowUI& other);
    ToggleShowUI& operator=(const ToggleShowUI&) = delete;

    /// 1 shown, 0 hidden.
    int state = 1;

    void Start() override;

    // Designer values: what the toggle hides and shows.
    std::vector<Engine::Ref<Engine::UiImage>>& RenderersImage() { return _renderersImage; }
    /// Text labels (any interface graphic: labels are enabled and disabled).
    std::vector<Engine::Ref<Engine::Graphic>>& RenderersText() { return _renderersText; }
    std::vector<Engine::Ref<Engine::GameObject>>& RenderersObject() { return _renderersObject; }

    static void Reflect(Engine::TypeBuilder<ToggleShowUI>& type);

protected:
    void OnClick() override;

private:
    void Apply();

    std::vector<Engine::Ref<Engine::UiImage>> _renderersImage;
    std::vector<Engine::Ref<Engine::Graphic>> _renderersText;
    std::vector<Engine::Ref<Engine::GameObject>> _renderersObject;
    std::vector<Engine::Color> _colorsImage;
};

} // namespace Modules::UI
