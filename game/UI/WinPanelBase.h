#pragma once
// WinPanelBase: the base of the win panel. The panel manager hands the opened panel its data
// (SetData): the base takes the level's coins (`_coins` = GameManager::CashCouins) and the
// concrete panel, which calls this first, reads the rest and fills itself (Init: title, coin
// text, reward buttons; the rewarded offer is `_rewardIncrease` × `_coins`). Reward is what the
// panel's more-coins button calls once its video paid.
//
// The references are designer values (scene); any of them may be unset: the panel then leaves
// that part out, with one warning naming the object and the field. `_addRewardedCoinsButton` is
// the object of the more-coins button, which the panel does not drive yet. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/Finale/BaseWinSequence.h"
#include "game/UI/IDataConsumer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tavrel {

class WinPanelBase : public Engine::Component, public Modules::UI::IDataConsumer {
public:
    ~WinPanelBase() override = default;
    WinPanelBase& operator=(const WinPanelBase&) = delete;

    /// `_coins` = the level's coins now. A panel that reads more data calls this first.
    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    /// Fills the panel from what SetData took.
    virtual void Init() = 0;
    /// The more-coins button's reward was paid: logs "RewardedCallBack".
    virtual void Reward();

    /// The coins of the finished level, as taken by SetData.
    int32_t Coins() const { return _coins; }
    /// The multiplier of the rewarded offer (default 2).
    int32_t RewardIncrease() const { return _rewardIncrease; }
    /// The coins the rewarded offer adds: `_rewardIncrease` × `_coins`, saturating.
    int32_t RewardedCoins() const;

protected:
    WinPanelBase() = default;
    WinPanelBase(const WinPanelBase& other);

    /// The base's fields, for the concrete panel's Reflect.
    template <typename T>
    static void ReflectBase(Engine::TypeBuilder<T>& type) {
        type.Field("_titleWin", &WinPanelBase::_titleWin)
            .Field("_moneyCount", &WinPanelBase::_moneyCount)
            .Field("_addRewardedCoinsButton", &WinPanelBase::_addRewardedCoinsButton)
            .Field("_rewardedUsual", &WinPanelBase::_rewardedUsual)
            .Field("_baseWinSequences", &WinPanelBase::_baseWinSequences)
            .Field("_rewardIncrease", &WinPanelBase::_rewardIncrease)
            .Min(0);
    }

    /// Logs, once per field and component, that `field` (a literal) is not set and what is left
    /// out; `type` names the concrete panel.
    void WarnMissing(std::string_view type, std::string_view field, std::string_view leftOut);

    Engine::Ref<Engine::Text> _titleWin;
    Engine::Ref<Engine::Text> _moneyCount;
    Engine::Ref<Engine::GameObject> _addRewardedCoinsButton;
    Engine::Ref<Engine::GameObject> _rewardedUsual;
    Engine::Ref<BaseWinSequence> _baseWinSequences;
    int32_t _rewardIncrease = 2;
    int32_t _coins = 0;

private:
    std::vector<std::string_view> _warned; // fields already warned about (literals)
};

} // namespace Tavrel
