#pragma once
// PanelCoin: the coin balance of a panel, counting up when coins were paid. `text` shows the
// balance; `_coinPosition` is the coin icon (CoinPosition: the coin flight of the interface flies
// into it, through PanelCoinLastOpen).
//
// From its creation (Awake) to its destruction it hears the balance (Saves SoftCurrency). A
// change shows the new balance at once; a spend also lowers the value a count starts from
// (`_prevValue`) to the balance, a gain keeps it, so a later PlayAnimationCounter counts the gain
// up. A spend during a count (the balance falling below the count's end) ends the count and
// settles on the balance (it would otherwise end on a balance that is no longer there).
//
// PlayAnimationCounter (only while enabled; the panel's scene wiring calls it): shows
// `_prevValue`, waits TIME_DELAY s of game time, then counts frame by frame over
// TIME_DURATION_COUNT s to the balance read at the call: the label is the lerp truncated toward
// zero (64-bit arithmetic: any two balances), then the balance; `_prevValue` becomes it. Hiding
// settles: the count stops and label and `_prevValue` are the balance. Enabling makes this panel
// PanelCoinLastOpen (a Ref: a destroyed panel reads as none) and shows the balance.
//
// Without `text` it logs once (object and field) at its creation and shows nothing; it still
// keeps `_prevValue`. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace Tavrel {

class PanelCoin final : public Engine::Component, public Engine::IDataCheck {
public:
    /// Seconds before a count starts.
    static constexpr float TIME_DELAY = 0.7f;
    /// Seconds a count lasts.
    static constexpr float TIME_DURATION_COUNT = 0.8f;

    /// The coin panel enabled last (also after it was hidden), or nullptr once it is destroyed.
    static PanelCoin* PanelCoinLastOpen() { return _panelCoinLastOpen.Get(); }
    /// The coin icon, or nullptr.
    Engine::Transform* CoinPosition() const { return _coinPosition.Get(); }

    /// Counts from the last settled balance to the current one; nothing while disabled.
    void PlayAnimationCounter();
    /// Stops a running count where it is (the label keeps the value shown last).
    void StopCount();
    /// The balance's change notification.
    void UpdateCoinsText(int32_t value);

    int32_t PrevValue() const { return _prevValue; }
    bool IsCounting() const { return _corDoCount.IsRunning(); }
    /// The balance a count of `from` → `to` shows `fraction` (0..1) of the way: lerp truncated toward zero.
    static int32_t CountValue(int32_t from, int32_t to, float fraction);

    void SetReferences(Engine::Text* label, Engine::Transform* coinIcon);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<PanelCoin>& type) {
        type.Field("text", &PanelCoin::text).Field("_coinPosition", &PanelCoin::_coinPosition);
    }

    Engine::Ref<Engine::Text> text;

private:
    Engine::Routine DoCount(int32_t target);
    void Show(int32_t value);

    static Engine::Ref<PanelCoin> _panelCoinLastOpen;

    Engine::Ref<Engine::Transform> _coinPosition;
    int32_t _prevValue = 0;
    int32_t _countTarget = 0; // the balance the running count ends on
    int32_t _shown = 0;
    bool _hasShown = false;
    Engine::RoutineHandle _corDoCount;
    bool _activeSelf = false;
    bool _subscribed = false;
};

} // namespace Tavrel
