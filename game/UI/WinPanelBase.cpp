/*
 * Holds what win panels share: taking the coin total, working out the rewarded offer and warning
 * once per unset field. RewardedCoins uses the total stored by the last SetData, so it gives 0
 * before the first one.
 */
#include "game/UI/WinPanelBase.h"

#include "engine/core/Log.h"
#include "game/Flow/GameManager.h"

#include <algorithm>
#include <limits>

namespace Tavrel {

WinPanelBase::WinPanelBase(const WinPanelBase& other)
    : Engine::Component(other), Modules::UI::IDataConsumer(other), _titleWin(other._titleWin),
      _moneyCount(other._moneyCount), _addRewardedCoinsButton(other._addRewardedCoinsButton),
      _rewardedUsual(other._rewardedUsual), _baseWinSequences(other._baseWinSequences),
      _rewardIncrease(other._rewardIncrease) {}

void WinPanelBase::SetData(const Modules::UI::IDataProvider& /*dataProvider*/) {
    _coins = GameManager::CashCouins();
}

void WinPanelBase::Reward() {
    Engine::Log::Info("RewardedCallBack");
}

int32_t WinPanelBase::RewardedCoins() const {
    // Widened before multiplying: 2 × 1,500,000,000 is 3,000,000,000, which int32_t cannot hold;
    // the clamp then gives 2,147,483,647.
    const int64_t coins = static_cast<int64_t>(_rewardIncrease) * static_cast<int64_t>(_coins);
    return static_cast<int32_t>(
        std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void WinPanelBase::WarnMissing(std::string_view type, std::string_view field, std::string_view leftOut) {
    if (std::find(_warned.begin(), _warned.end(), field) != _warned.end()) {
        return;
    }
    // Stores only a view, so the text of field must outlive the panel, as a literal does.
    _warned.push_back(field);
    Engine::Log::Warning("{} on '{}': {} is not set (or was destroyed); {}", type, GetName(), field, leftOut);
}

} // namespace Tavrel
