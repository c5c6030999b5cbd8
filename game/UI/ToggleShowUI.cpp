/*
 * Flips one stored state between shown and hidden and pushes it onto three lists of interface
 * elements. Start loads the state, records the image colours and applies the state; OnClick flips,
 * saves and reapplies it. _colorsImage runs parallel to _renderersImage by index, and Apply relies
 * on that to restore colours.
 */
#include "game/UI/ToggleShowUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/MissingEventManagerExeption.h"

namespace Modules::UI {

// _colorsImage is left out of the copy, since Start fills it from the copy's own images.
ToggleShowUI::ToggleShowUI(const ToggleShowUI& other)
    : BaseButton(other), state(other.state), _renderersImage(other._renderersImage),
      _renderersText(other._renderersText), _renderersObject(other._renderersObject) {}

void ToggleShowUI::Start() {
    BaseButton::Start();
    if (Engine::Prefs::HasKey(KEY)) {
        state = Engine::Prefs::GetInt(KEY);
    } else {
        state = 1;
        Engine::Prefs::SetInt(KEY, state);
        Engine::Prefs::Save();
    }
    // Colours are read before Apply, which may overwrite them with transparent ones. An empty
    // reference still adds an entry, so later indexes stay aligned.
    _colorsImage.clear();
    for (const Engine::Ref<Engine::UiImage>& image : _renderersImage) {
        _colorsImage.push_back(image ? image->GetColor() : Engine::Color(1.0f));
    }
    Apply();
}

void ToggleShowUI::OnClick() {
    // Any value other than 1 counts as hidden, so a click on it gives 1.
    state = state == 1 ? 0 : 1;
    Engine::Prefs::SetInt(KEY, state);
    Engine::Prefs::Save();
    Apply();
}

void ToggleShowUI::Apply() {
    const bool shown = state == 1;
    // An image listed after the start is remembered as it is when first applied.
    for (size_t i = _colorsImage.size(); i < _renderersImage.size(); ++i) {
        const Engine::UiImage* image = _renderersImage[i].Get();
        _colorsImage.push_back(image != nullptr ? image->GetColor() : Engine::Color(1.0f));
    }
    for (size_t i = 0; i < _renderersImage.size(); ++i) {
        if (Engine::UiImage* image = _renderersImage[i].Get()) {
            image->SetColor(shown ? _colorsImage[i] : Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        }
    }
    for (const Engine::Ref<Engine::Graphic>& text : _renderersText) {
        if (Engine::Graphic* label = text.Get()) {
            label->SetEnabled(shown);
        }
    }
    for (const Engine::Ref<Engine::GameObject>& object : _renderersObject) {
        if (Engine::GameObject* target = object.Get()) {
            target->SetActive(shown);
        }
    }
    // The elements have already changed by now, so a missing event bus costs only the
    // notification.
    try {
        Tavrel::EventManager::EmitEvent(TOGGLE_SHOW_UI, shown);
    } catch (const Tavrel::MissingEventManagerExeption&) {
        Engine::Log::Warning("ToggleShowUI on '{}': no event bus; {} not sent", GetName(), TOGGLE_SHOW_UI);
    }
}

void ToggleShowUI::Reflect(Engine::TypeBuilder<ToggleShowUI>& type) {
    type.Field("_renderersImage", &ToggleShowUI::_renderersImage)
        .Field("_renderersText", &ToggleShowUI::_renderersText)
        .Field("_renderersObject", &ToggleShowUI::_renderersObject);
}

} // namespace Modules::UI
