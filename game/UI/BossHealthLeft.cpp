/*
 * Turns two saved numbers into a label and a fill, all in Refresh; enabling and the change
 * listener merely call it. The subscription lasts from OnEnable to OnDisable. Only LastHPBoss is
 * listened to, so a change of StartHPBoss alone shows at the next Refresh.
 */
#include "game/UI/BossHealthLeft.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Foundation/Saves.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tavrel {

using Modules::Saves::Saves;

void BossHealthLeft::OnEnable() {
    Saves::LastHPBoss().OnChanged.Add(Engine::Listener<int32_t>::Of<&BossHealthLeft::OnLastHpChanged>(this));
    if (Engine::UiImage* fill = _fillImage.Get()) {
        // Set here so that the fill amount takes effect whatever image type the data gave.
        fill->type = Engine::ImageType::Filled;
        fill->fillMethod = Engine::FillMethod::Horizontal;
    }
    Refresh();
}

void BossHealthLeft::OnDisable() {
    Saves::LastHPBoss().OnChanged.Remove(
        Engine::Listener<int32_t>::Of<&BossHealthLeft::OnLastHpChanged>(this));
}

// The passed value is ignored because Refresh reads both numbers from the saves.
void BossHealthLeft::OnLastHpChanged(int32_t /*value*/) {
    Refresh();
}

void BossHealthLeft::Refresh() {
    const int32_t start = Saves::StartHPBoss().Value();
    Engine::Text* text = _text.Get();
    if (text == nullptr && !_warnedNoText) {
        _warnedNoText = true;
        Engine::Log::Warning("BossHealthLeft on '{}': _text is not set; the boss's health is not shown",
                             GetName());
    }
    // Leaving here keeps the division below from a zero start and std::clamp from an upper bound
    // under its lower one.
    if (start <= 0) {
        if (!_warnedBadStart) {
            _warnedBadStart = true;
            Engine::Log::Warning("BossHealthLeft on '{}': the save's {} is {}; no health to show", GetName(),
                                 Saves::StartHPBoss().Key(), start);
        }
        _shownLeft = 0;
        _shownStart = 0;
        if (text != nullptr) {
            text->SetText(""); // the label may share this object: it stays active and listening
        }
        if (Engine::UiImage* fill = _fillImage.Get()) {
            fill->SetFillAmount(0.0f);
        }
        return;
    }
    _shownStart = start;
    // With a start of 40, a saved 55 shows as 40 and -3 as 0.
    _shownLeft = std::clamp(Saves::LastHPBoss().Value(), 0, start);
    if (text != nullptr) {
        text->SetText(fmt::format("{}{} / {}", _preTitle, _shownLeft, _shownStart));
    }
    if (Engine::UiImage* fill = _fillImage.Get()) {
        // The casts matter: 14 / 40 gives 0.35, where integer division would give 0.
        fill->SetFillAmount(static_cast<float>(_shownLeft) / static_cast<float>(_shownStart));
    }
}

void BossHealthLeft::CheckData(Engine::DataCheck& check) const {
    if (!_text) {
        check.Warning("_text", "the label of the boss's health", "none");
    }
}

} // namespace Tavrel
