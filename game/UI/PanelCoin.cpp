/*
 * Keeps a label on the coin balance and can replay a gain as a count. The balance's listener,
 * enabling, disabling and the count routine all write through Show, while `_prevValue` remembers
 * where the next count starts. A gain leaves `_prevValue` behind the balance until a count
 * completes, a spend takes it back or the panel is disabled.
 */
#include "game/UI/PanelCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Time.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Foundation/Saves.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Tavrel {

using Modules::Saves::Saves;
using IntListener = Engine::Listener<int32_t>;

Engine::Ref<PanelCoin> PanelCoin::_panelCoinLastOpen;

namespace {
int32_t Balance() {
    return Saves::SoftCurrency().Value();
}
} // namespace

// Truncation drops the fraction: 10 to 15 at 0.5 is 12.5 and shows 12. The final clamp keeps the
// result between the two balances, whichever is larger.
int32_t PanelCoin::CountValue(int32_t from, int32_t to, float fraction) {
    const double f = std::clamp(static_cast<double>(fraction), 0.0, 1.0);
    // The difference of two int32 balances needs 33 bits; a double holds it and the product exactly enough.
    const double value = static_cast<double>(from) + static_cast<double>(static_cast<int64_t>(to) - from) * f;
    const int64_t truncated = static_cast<int64_t>(std::trunc(value));
    return static_cast<int32_t>(std::clamp<int64_t>(truncated, std::min(from, to), std::max(from, to)));
}

void PanelCoin::SetReferences(Engine::Text* label, Engine::Transform* coinIcon) {
    text = Engine::Ref<Engine::Text>(label);
    _coinPosition = Engine::Ref<Engine::Transform>(coinIcon);
}

// The starting balance is read before the listener is added, so the first change is compared with
// a real value.
void PanelCoin::Awake() {
    _prevValue = Balance();
    Saves::SoftCurrency().OnChanged.Add(IntListener::Of<&PanelCoin::UpdateCoinsText>(this));
    _subscribed = true;
    if (!text) {
        Engine::Log::Error("PanelCoin on '{}': no label (text); the balance is not shown", GetName());
    }
    Show(_prevValue);
}

// The listener holds this object, so it must be gone before the object is; Remove has to name the
// same method and object as Add.
void PanelCoin::OnDestroy() {
    if (_subscribed) {
        Saves::SoftCurrency().OnChanged.Remove(IntListener::Of<&PanelCoin::UpdateCoinsText>(this));
        _subscribed = false;
    }
}

void PanelCoin::OnEnable() {
    _panelCoinLastOpen = Engine::Ref<PanelCoin>(this);
    Show(Balance());
    _activeSelf = true;
}

// StopCount leaves the label at a value part of the way, so the balance is shown after it, not
// before.
void PanelCoin::OnDisable() {
    _activeSelf = false;
    StopCount();
    _prevValue = Balance();
    Show(_prevValue);
}

// Example: with `_prevValue` 100, a gain to 150 shows 150 and keeps 100 as the start. A spend to
// 120 still leaves 20 to count up, but one to 80 lowers the start to 80.
void PanelCoin::UpdateCoinsText(int32_t value) {
    if (value < _prevValue) {
        _prevValue = Balance(); // a spend: nothing to count from above the balance
    }
    if (_corDoCount.IsRunning() && value < _countTarget) {
        // A spend during a count: it would end on a balance that is no longer there.
        StopCount();
        _prevValue = Balance();
    }
    Show(Balance());
}

void PanelCoin::PlayAnimationCounter() {
    if (!_activeSelf) {
        return;
    }
    StopCount();
    // The label already shows the full balance by now, so it is set back to the start before the
    // delay begins.
    Show(_prevValue);
    _countTarget = Balance();
    _corDoCount = StartRoutine(DoCount(_countTarget));
}

void PanelCoin::StopCount() {
    if (_corDoCount.IsRunning()) {
        StopRoutine(_corDoCount);
    }
    _corDoCount = {};
}

Engine::Routine PanelCoin::DoCount(int32_t target) {
    co_await Engine::WaitForSeconds(TIME_DELAY);
    float t = 0.0f;
    while (t < TIME_DURATION_COUNT) {
        Show(CountValue(_prevValue, target, t / TIME_DURATION_COUNT));
        t += Engine::Time::DeltaTime();
        // Leaving before the wait puts the final balance on the label in this same frame instead
        // of one frame later.
        if (t >= TIME_DURATION_COUNT) {
            break;
        }
        co_await Engine::NextFrame();
    }
    _prevValue = target;
    Show(target);
    _corDoCount = {};
}

void PanelCoin::Show(int32_t value) {
    Engine::Text* label = text.Get();
    // `_hasShown` is needed because `_shown` starts at 0: without it a first balance of 0 would
    // never be written.
    if (label == nullptr || (_hasShown && value == _shown)) {
        return;
    }
    // Formatted on the stack: a count rewrites the label every frame.
    char digits[16];
    // The longest int32_t, -2147483648, takes 11 characters, so the buffer always suffices.
    // to_chars adds no terminator, hence the explicit length below.
    const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    label->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    _shown = value;
    _hasShown = true;
}

void PanelCoin::CheckData(Engine::DataCheck& check) const {
    if (!text) {
        check.Error("text", "the balance's label (a Text)", "none");
    }
    if (!_coinPosition) {
        check.Warning("_coinPosition", "the coin icon the interface's coins fly into", "none");
    }
}

} // namespace Tavrel
