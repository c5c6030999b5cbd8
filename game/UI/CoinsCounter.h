#pragma once
// CoinsCounter: the coin balance shown during play. `text` shows the balance (Saves SoftCurrency,
// heard from its creation to its destruction); `_coinPosition` is the coin icon (CoinPosition),
// which the level's coin flight flies into and punches. Enabling and disabling put the icon back
// to the scale it had when the counter was created (`_defaultLocalScale`; an interface icon's
// scale is its RectTransform's, see CoinFlight::IconScale), so a punch cut short never stays. Without `text`
// it logs once (object and field) and shows nothing; without an icon it skips the scale reset. Main thread
// only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace Tavrel {

class CoinsCounter final : public Engine::Component, public Engine::IDataCheck {
public:
    /// The coin icon, or nullptr.
    Engine::Transform* CoinPosition() const { return _coinPosition.Get(); }
    Engine::Vector3 DefaultLocalScale() const { return _defaultLocalScale; }

    /// The balance's change notification: the label shows `value`.
    void UpdateCoinsText(int32_t value);
    /// Puts the coin icon back to its remembered scale.
    void ToDefaultLocalScale();

    void SetReferences(Engine::Text* label, Engine::Transform* coinIcon);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<CoinsCounter>& type) {
        type.Field("text", &CoinsCounter::text).Field("_coinPosition", &CoinsCounter::_coinPosition);
    }

    Engine::Ref<Engine::Text> text;

private:
    Engine::Ref<Engine::Transform> _coinPosition;
    Engine::Vector3 _defaultLocalScale{1.0f};
    bool _subscribed = false;
};

} // namespace Tavrel
