/*
 * Mirrors the saved coin balance into a label and guards the coin icon's scale. Awake subscribes,
 * writes the first value and records the icon's scale; OnEnable and OnDisable write that scale
 * back, so they rely on Awake having recorded it. The subscription outlasts disabling and ends in
 * OnDestroy.
 */
#include "game/UI/CoinsCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Finale/CoinFlight.h"
#include "game/Foundation/Saves.h"

#include <charconv>

namespace Tavrel {

using Modules::Saves::Saves;
using IntListener = Engine::Listener<int32_t>;

// Only stores the references: after Awake it neither writes the new label nor records the new
// icon's scale.
void CoinsCounter::SetReferences(Engine::Text* label, Engine::Transform* coinIcon) {
    text = Engine::Ref<Engine::Text>(label);
    _coinPosition = Engine::Ref<Engine::Transform>(coinIcon);
}

void CoinsCounter::Awake() {
    Saves::SoftCurrency().OnChanged.Add(IntListener::Of<&CoinsCounter::UpdateCoinsText>(this));
    _subscribed = true;
    if (!text) {
        Engine::Log::Error("CoinsCounter on '{}': no label (text); the balance is not shown", GetName());
    }
    // Shows the balance now, without waiting for its first change.
    UpdateCoinsText(Saves::SoftCurrency().Value());
    if (const Engine::Transform* icon = _coinPosition.Get()) {
        _defaultLocalScale = CoinFlight::IconScale(*icon);
    }
}

void CoinsCounter::OnEnable() {
    ToDefaultLocalScale();
}

void CoinsCounter::OnDisable() {
    ToDefaultLocalScale();
}

void CoinsCounter::OnDestroy() {
    // A counter whose Awake never ran has no listener to remove.
    if (_subscribed) {
        Saves::SoftCurrency().OnChanged.Remove(IntListener::Of<&CoinsCounter::UpdateCoinsText>(this));
        _subscribed = false;
    }
}

void CoinsCounter::UpdateCoinsText(int32_t value) {
    if (Engine::Text* label = text.Get()) {
        // The longest int32_t, -2147483648, takes 11 characters, so the buffer suffices.
        // std::to_chars writes no terminator, hence the length from its end pointer.
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
        label->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
}

void CoinsCounter::ToDefaultLocalScale() {
    if (Engine::Transform* icon = _coinPosition.Get()) {
        CoinFlight::SetIconScale(*icon, _defaultLocalScale);
    }
}

void CoinsCounter::CheckData(Engine::DataCheck& check) const {
    if (!text) {
        check.Error("text", "the balance's label (a Text)", "none");
    }
    if (!_coinPosition) {
        check.Warning("_coinPosition", "the coin icon the level's coins fly into", "none");
    }
}

} // namespace Tavrel
