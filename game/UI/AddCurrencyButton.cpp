/*
 * Pays coins through one static path, Grant, which is reached at once from a click by way of
 * Success or later from the ad facade's callback. OnEnable alone writes the label, so an amount
 * set while the button is showing appears at the next enable.
 */
#include "game/UI/AddCurrencyButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Economy/IRewardedAdsAbilityControl.h"
#include "game/Foundation/Saves.h"
#include "game/Services/Advertising.h"
#include "game/Services/EventsAnalytics.h"
#include "game/Store/StoreEvents.h"

#include <fmt/format.h>

namespace Modules::UI {

void AddCurrencyButton::OnEnable() {
    if (Engine::Text* text = _text.Get()) {
        text->SetText(fmt::format("+{}", _softCurrencyAmount));
    } else if (!_warnedNoText) {
        // Latched, so a button that is enabled many times warns only once.
        _warnedNoText = true;
        Engine::Log::Warning("AddCurrencyButton on '{}': _text is not set; the amount is not shown",
                             GetName());
    }
}

void AddCurrencyButton::OnClicked() {
    Mediation::Advertising* ads = Mediation::Advertising::Instance();
    // Either condition skips the whole video path: the control's OnClick and OnShowRewarded do not
    // run, but Grant still fires OnRewardedComplete.
    if (ads == nullptr || Saves::Saves::ForceRewardedAds().Value() != 0) {
        Success();
        return;
    }
    if (auto* control = GetComponent<Tavrel::IRewardedAdsAbilityControl>()) {
        control->OnClick();
    }
    Store::StoreEvents::OnShowRewarded().Invoke();
    // The amount is taken now: the callback may come after this button (or the store) is gone.
    const int32_t amount = _softCurrencyAmount;
    ads->ShowRewardedVideo([amount] { Grant(amount); }, PLACEMENT);
}

void AddCurrencyButton::Success() {
    Grant(_softCurrencyAmount);
}

void AddCurrencyButton::Grant(int32_t amount) {
    // Paid before the event goes out, so its listeners run after the coins are added.
    Saves::Saves::SoftCurrency().Add(amount);
    Store::StoreEvents::OnRewardedComplete().Invoke();
    if (Tavrel::Analytics::EventsAnalytics* analytics = Tavrel::Analytics::EventsAnalytics::Instance()) {
        analytics->AnalyticsEventShowRewarded(ANALYTICS_PLACE);
    }
}

void AddCurrencyButton::CheckData(Engine::DataCheck& check) const {
    if (!_text) {
        check.Warning("_text", "the label that shows the amount", "none");
    }
}

} // namespace Modules::UI
