/*
 * Fills the win panel with the level's coins, a title and the reward buttons, and starts its
 * presentation. SetData is the entry: it stores _isOpenGift, banks the coins and then runs Init,
 * which reads that flag. Init writes the labels, places the buttons and drives the sequence,
 * ToDisableWinPanel before ToInitGift. A missing part is passed over so that the rest of the panel
 * still works.
 */
#include "game/Economy/WinGiftPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/Saves.h"

#include <fmt/format.h>

namespace Tavrel {

using Modules::Saves::Saves;

// A member left out of this list is not copied from the other panel, so a new field of this class
// has to be added here if copies are to keep it.
WinGiftPanel::WinGiftPanel(const WinGiftPanel& other)
    : WinPanelBase(other), _startFx(other._startFx), _giftPanelController(other._giftPanelController),
      _panelCoin(other._panelCoin) {}

void WinGiftPanel::SetParts(Engine::Text* title, Engine::Text* moneyCount, Engine::GameObject* rewardedUsual,
                            BaseWinSequence* sequences, Engine::GameObject* startFx, PanelCoin* panelCoin) {
    _titleWin = Engine::Ref<Engine::Text>(title);
    _moneyCount = Engine::Ref<Engine::Text>(moneyCount);
    _rewardedUsual = Engine::Ref<Engine::GameObject>(rewardedUsual);
    _baseWinSequences = Engine::Ref<BaseWinSequence>(sequences);
    _startFx = Engine::Ref<Engine::GameObject>(startFx);
    _panelCoin = Engine::Ref<PanelCoin>(panelCoin);
}

void WinGiftPanel::SetData(const Modules::UI::IDataProvider& dataProvider) {
    WinPanelBase::SetData(dataProvider);
    _isOpenGift = dataProvider.GetData<bool>();
    GameManager::BankLevelCoins();
    Init();
}

void WinGiftPanel::Init() {
    const float progress = Saves::GiftProgress().Value();
    if (Engine::Text* money = _moneyCount.Get()) {
        // 12 coins show as +12; zero or less shows as a plain 0.
        money->SetText(_coins > 0 ? fmt::format("+{}", _coins) : std::string("0"));
    } else {
        WarnMissing("WinGiftPanel", "_moneyCount", "the level's coins are not shown");
    }
    if (Engine::GameObject* fx = _startFx.Get()) {
        fx->SetActive(false);
    }
    SetTitle(TITLE_WIN);
    if (Engine::GameObject* group = _rewardedUsual.Get()) {
        group->SetActive(true);
    } else {
        WarnMissing("WinGiftPanel", "_rewardedUsual", "the reward buttons are not placed");
    }
    BaseWinSequence* sequences = _baseWinSequences.Get();
    if (sequences == nullptr) {
        WarnMissing("WinGiftPanel", "_baseWinSequences", "no presentation plays");
    }
    // Both conditions are needed: full progress with _isOpenGift false still takes the default
    // branch.
    if (progress >= GIFT_COMPLETE_PROGRESS && _isOpenGift) {
        if (sequences != nullptr) {
            sequences->ToDisableWinPanel();
        }
        PlaceRewardedUsual(POSITION_GIFT_COMPLETE);
        _isEquip = true;
    } else {
        PlaceRewardedUsual(POSITION_REWARED_DEFAULT);
        if (sequences != nullptr) {
            sequences->ToDisableWinPanel();
        }
        _isEquip = false;
    }
    PlayCounter();
    // Either way the sequence gets ToInitGift once: here when _isOpenGift is false, otherwise
    // through InitGiftNoComplete.
    if (!_isOpenGift) {
        if (sequences != nullptr) {
            sequences->ToInitGift();
        }
        return;
    }
    // The gift bar is not built yet: the panel goes on as the bar does when its fill ends short
    // of a gift (its OnInitWinPanel).
    InitGiftNoComplete();
}

// A missing coin panel is passed over without a warning, unlike a missing label.
void WinGiftPanel::PlayCounter() {
    if (PanelCoin* coins = _panelCoin.Get()) {
        coins->PlayAnimationCounter();
    }
}

void WinGiftPanel::InitGiftNoComplete() {
    if (BaseWinSequence* sequences = _baseWinSequences.Get()) {
        sequences->ToInitGift();
    }
    PlaceRewardedUsual(POSITION_REWARED_DEFAULT);
}

void WinGiftPanel::SetTitle(std::string_view title) {
    if (Engine::Text* text = _titleWin.Get()) {
        text->SetText(title);
    } else {
        WarnMissing("WinGiftPanel", "_titleWin", "the title is not written");
    }
}

void WinGiftPanel::OnDisable() {
    // Nothing is subscribed while the gift bar is a placeholder: its two notifications will be
    // unsubscribed here.
}

// Reports the parts whose absence Init also warns about, except _rewardedUsual, which is reported
// only when Init runs.
void WinGiftPanel::CheckData(Engine::DataCheck& check) const {
    if (!_titleWin) {
        check.Warning("_titleWin", "the title label", "none");
    }
    if (!_moneyCount) {
        check.Warning("_moneyCount", "the label of the level's coins", "none");
    }
    if (!_baseWinSequences) {
        check.Warning("_baseWinSequences", "the panel's BaseWinSequence", "none");
    }
}

void WinGiftPanel::PlaceRewardedUsual(const Engine::Vector3& position) {
    Engine::GameObject* group = _rewardedUsual.Get();
    if (group == nullptr) {
        return;
    }
    // A RectTransform is placed relative to its anchors and takes only x and y; an object without
    // one gets the whole vector, z included, as its local position.
    if (auto* rect = group->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(Engine::Vector2(position.x, position.y));
    } else {
        group->GetTransform().SetLocalPosition(position);
    }
}

} // namespace Tavrel
