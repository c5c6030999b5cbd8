#pragma once
// WinGiftPanel: the win panel. Opened with one bool (whether the gift bar opens; both openers pass
// true), it pays the level's coins into the balance through GameManager::BankLevelCoins — once
// per level, however often the panel opens for it — and fills itself at once (Init, from
// SetData, so in the frame of the opening and before it is drawn):
//   - `_moneyCount` shows the level's coins ("+64", "0" for none); `_startFx` hides; the title
//     `_titleWin` becomes "关卡完成   " (three trailing spaces); `_rewardedUsual` shows;
//   - with the gift bar asked for and GiftProgress at 80 or more, the disable list plays and
//     `_rewardedUsual` goes to POSITION_GIFT_COMPLETE (IsEquip true); otherwise it goes to
//     POSITION_REWARED_DEFAULT, the disable list plays (IsEquip false);
//   - without the gift bar the gift list plays; with it, the panel goes on as the bar does when
//     its fill did not complete (InitGiftNoComplete: the gift list, the default position);
//   - `_panelCoin` (the panel's balance, optional) starts its count from the balance before the
//     payment: the payment shows the new balance on it for the moment before, and the count puts
//     the old one back at once, in the same call, so no frame shows the new total first.
// The gift bar (`_giftPanelController`) and the more-coins button (`_addRewardedCoinsButton`) are
// placeholders for now: objects the panel does not drive. The positions are `_rewardedUsual`'s
// anchored position (its RectTransform, anchored at its parent's centre), or its local position
// without one. A reference not set logs one warning naming the object and field, and that part
// is left out. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeBuilder.h"
#include "game/UI/PanelCoin.h"
#include "game/UI/WinPanelBase.h"

namespace Tavrel {

class WinGiftPanel final : public WinPanelBase, public Engine::IDataCheck {
public:
    static constexpr Engine::Vector3 POSITION_REWARED_DEFAULT{-15.7f, -324.0f, 0.0f};
    static constexpr Engine::Vector3 POSITION_GIFT_COMPLETE{-15.7f, -438.0f, 0.0f};
    /// The title of a won level, exactly.
    static constexpr const char* TITLE_WIN = "关卡完成   ";
    /// GiftProgress (percent) from which the reward group sits in its complete position.
    static constexpr float GIFT_COMPLETE_PROGRESS = 80.0f;

    WinGiftPanel() = default;
    WinGiftPanel(const WinGiftPanel& other);

    /// The base's rule, then the gift flag, the payment and Init.
    void SetData(const Modules::UI::IDataProvider& dataProvider) override;
    void Init() override;
    void SetTitle(std::string_view title);
    /// The gift bar's fill ended short of a gift: the gift list plays, the group goes to the
    /// default position.
    void InitGiftNoComplete();

    /// The reward group sits in its complete position.
    bool IsEquip() const { return _isEquip; }
    bool IsOpenGift() const { return _isOpenGift; }

    /// Scene wiring made in code (tests, demos): the parts a template sets by path.
    void SetParts(Engine::Text* title, Engine::Text* moneyCount, Engine::GameObject* rewardedUsual,
                  BaseWinSequence* sequences, Engine::GameObject* startFx, PanelCoin* panelCoin);

    void OnDisable() override;
    /// Reports the title, coin text and sequences when they are not set.
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<WinGiftPanel>& type) {
        ReflectBase(type);
        type.Field("_startFx", &WinGiftPanel::_startFx)
            .Field("_giftPanelController", &WinGiftPanel::_giftPanelController)
            .Field("_panelCoin", &WinGiftPanel::_panelCoin);
    }

private:
    void PlaceRewardedUsual(const Engine::Vector3& position);
    /// Starts `_panelCoin`'s count (nothing without one, or while it is hidden).
    void PlayCounter();

    Engine::Ref<Engine::GameObject> _startFx;
    Engine::Ref<Engine::GameObject> _giftPanelController;
    Engine::Ref<PanelCoin> _panelCoin;
    bool _isOpenGift = false;
    bool _isEquip = false;
};

} // namespace Tavrel
