#pragma once
// AddCurrencyButton: a store button that grants `_softCurrencyAmount` coins for a rewarded video.
// Enabled, its label `_text` reads "+N". OnClicked (bound to its control in data: an onClick
// binding to "OnClicked") grants at once when there is no ad facade or the developer flag
// ForceRewardedAds is set; otherwise it calls the IRewardedAdsAbilityControl on its own object (if
// any), fires StoreEvents::OnShowRewarded, and asks the facade for a rewarded video at the
// placement "STORE". A video that does not complete grants nothing.
//
// The grant (Success): SoftCurrency += the amount, StoreEvents::OnRewardedComplete, and the
// analytics event of a rewarded video shown at "shop_coins" when analytics exist. The video's
// callback holds the amount the button had when the video was asked for, and nothing of the
// button: a reward that arrives after the button or its panel is gone still pays that amount and
// touches nothing destroyed. A missing `_text` logs a warning naming the object and field and
// leaves only the label out. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace Modules::UI {

class AddCurrencyButton final : public Engine::Component, public Engine::IDataCheck {
public:
    /// The placement of its video and the analytics place of its reward.
    static constexpr const char* PLACEMENT = "STORE";
    static constexpr const char* ANALYTICS_PLACE = "shop_coins";

    AddCurrencyButton() = default;
    AddCurrencyButton(const AddCurrencyButton& other)
        : Engine::Component(other), _softCurrencyAmount(other._softCurrencyAmount), _text(other._text) {}
    AddCurrencyButton& operator=(const AddCurrencyButton&) = delete;

    void OnClicked();
    /// The reward: pays the current `_softCurrencyAmount`.
    void Success();

    int32_t SoftCurrencyAmount() const { return _softCurrencyAmount; }
    void SetSoftCurrencyAmount(int32_t amount) { _softCurrencyAmount = amount < 0 ? 0 : amount; }
    void SetText(Engine::Text* text) { _text = Engine::Ref<Engine::Text>(text); }

    void OnEnable() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<AddCurrencyButton>& type) {
        type.Field("_softCurrencyAmount", &AddCurrencyButton::_softCurrencyAmount)
            .Min(0)
            .Field("_text", &AddCurrencyButton::_text)
            .Method("OnClicked", &AddCurrencyButton::OnClicked)
            .Method("Success", &AddCurrencyButton::Success);
    }

private:
    /// Pays `amount`; holds nothing of a button, so a late video callback may call it.
    static void Grant(int32_t amount);

    int32_t _softCurrencyAmount = 0;
    Engine::Ref<Engine::Text> _text;
    bool _warnedNoText = false;
};

} // namespace Modules::UI
