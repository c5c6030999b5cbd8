// The win panel: it pays the level's coins once as it opens, fills its title and coins, places its
// reward group by the gift bar's progress, plays its lists, and starts the balance's count from
// the old total before a frame is drawn; with its parts missing it names them and still pays.
#include "GameDataFixture.h"

#include "engine/core/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Economy/WinGiftPanel.h"
#include "game/Finale/SetActiveObject.h"
#include "game/Flow/GameManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/UI/DataProvider.h"
#include "game/UI/Panel.h"
#include "game/UI/PanelCoin.h"
#include "game/UI/UI.h"

#include <fmt/format.h>

#include <memory>

namespace Tavrel {
namespace {

using Engine::GameObject;
using Modules::UI::TypePanelID;
using WinSaves = Modules::Saves::Saves;

class WinGiftPanelTest : public TestSupport::GameDataFixture {
protected:
    void SetUp() override {
        Write("tuning.json", R"({"type": "TuningRecord"})");
        MakeConfig("data:tuning");
        GameObject& managerObject = GameObject::Create("GameManager");
        managerObject.SetActive(false);
        managerObject.AddComponent<GameManager>().SetGenerateLevelOnStart(false);
        managerObject.SetActive(true);
        canvas = &GameObject::Create("Canvas");
        canvas->SetActive(false);
        canvas->AddComponent<Engine::Canvas>();
        ui = &canvas->AddComponent<Modules::UI::UI>();
        ui->SetInitPanelId(static_cast<int>(TypePanelID::GAMEPLAY));
        Panel("Gameplay", TypePanelID::GAMEPLAY);
    }

    GameObject& Child(GameObject& parent, const char* name) {
        GameObject& child = GameObject::Create(name);
        child.GetTransform().SetParent(&parent.GetTransform());
        return child;
    }

    GameObject& Panel(const char* name, TypePanelID id) {
        GameObject& panel = Child(*canvas, name);
        panel.SetActive(false);
        panel.AddComponent<Modules::UI::Panel>().SetPanelID(id);
        ui->CanvasPanels().emplace_back(panel);
        return panel;
    }

    /// A list step that shows `marker` (the lists leave a trace of having played).
    static void Shows(Engine::PolyList<ISequence>& list, GameObject& marker) {
        auto step = std::make_unique<SetActiveObject>();
        step->_objects.emplace_back(marker);
        list.Add(std::move(step));
    }

    /// The win panel with every part wired; `balance` is the label of its PanelCoin.
    WinGiftPanel& WinPanel() {
        GameObject& win = Panel("Win", TypePanelID::WIN);
        title = &Child(win, "Title").AddComponent<Engine::Text>();
        money = &Child(win, "Money").AddComponent<Engine::Text>();
        rewards = &Child(win, "Rewards");
        rewards->AddComponent<Engine::RectTransform>();
        rewards->SetActive(false);
        startFx = &Child(win, "StartFx");
        GameObject& coinPanel = Child(win, "Coins");
        coinPanel.SetActive(false);
        balance = &Child(coinPanel, "Label").AddComponent<Engine::Text>();
        PanelCoin& coins = coinPanel.AddComponent<PanelCoin>();
        coins.SetReferences(balance, nullptr);
        coinPanel.SetActive(true);
        giftPlayed = &Child(win, "GiftPlayed");
        giftPlayed->SetActive(false);
        disablePlayed = &Child(win, "DisablePlayed");
        disablePlayed->SetActive(false);
        BaseWinSequence& sequences = win.AddComponent<BaseWinSequence>();
        Shows(sequences.Gift(), *giftPlayed);
        Shows(sequences.Disable(), *disablePlayed);
        WinGiftPanel& panel = win.AddComponent<WinGiftPanel>();
        panel.SetParts(title, money, rewards, &sequences, startFx, &coins);
        return panel;
    }

    /// A level begins (the bank opens, the coins are 0) with `coins` earned in it.
    static void LevelEarned(int32_t coins) {
        EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD);
        GameManager::SetCashCouins(coins);
    }

    void OpenWin(bool gift) { ui->Open(TypePanelID::WIN, Modules::UI::DataProvider(gift)); }

    GameObject* canvas = nullptr;
    Modules::UI::UI* ui = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* money = nullptr;
    Engine::Text* balance = nullptr;
    GameObject* rewards = nullptr;
    GameObject* startFx = nullptr;
    GameObject* giftPlayed = nullptr;
    GameObject* disablePlayed = nullptr;
};

TEST_F(WinGiftPanelTest, FillsItselfAndPlacesItsRewardsByTheGiftProgress) {
    struct Case {
        float progress;
        bool gift;
        bool equip;
    };
    // With the gift bar asked for at 80 % or more the group goes to its complete place (equip);
    // the bar, not built yet, then ends short of a gift and puts it back at the default place.
    const Case cases[] = {
        {0.0f, true, false},  {79.9f, true, false},  {80.0f, true, true},
        {100.0f, true, true}, {95.0f, false, false},
    };
    WinGiftPanel& panel = WinPanel();
    canvas->SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("progress {}, gift {}", c.progress, c.gift));
        WinSaves::GiftProgress().SetValue(c.progress);
        LevelEarned(64);
        startFx->SetActive(true);
        giftPlayed->SetActive(false);
        disablePlayed->SetActive(false);
        OpenWin(c.gift);
        RunFrames(2);
        EXPECT_EQ(title->GetText(), "关卡完成   ");
        EXPECT_EQ(money->GetText(), "+64");
        EXPECT_FALSE(startFx->IsActiveSelf());
        EXPECT_TRUE(rewards->IsActiveSelf());
        const Engine::Vector2 at = rewards->GetComponent<Engine::RectTransform>()->GetAnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, WinGiftPanel::POSITION_REWARED_DEFAULT.x);
        EXPECT_FLOAT_EQ(at.y, WinGiftPanel::POSITION_REWARED_DEFAULT.y);
        EXPECT_EQ(panel.IsEquip(), c.equip);
        EXPECT_TRUE(giftPlayed->IsActiveSelf()) << "the gift list played";
        EXPECT_TRUE(disablePlayed->IsActiveSelf()) << "the disable list played";
        ui->Open(TypePanelID::GAMEPLAY);
        RunFrames(1);
    }
}

// The payment shows the new balance on the panel's coin count for a moment inside the opening;
// the count puts the old one back in the same call, so the first frame drawn shows the old total
// and the count reaches the new one within 0.7 + 0.8 s.
TEST_F(WinGiftPanelTest, TheBalanceCountsUpFromTheOldTotalFromTheFirstFrame) {
    WinSaves::SoftCurrency().SetValue(100);
    WinPanel();
    canvas->SetActive(true);
    LevelEarned(40);
    OpenWin(true);
    EXPECT_EQ(WinSaves::SoftCurrency().Value(), 140);
    EXPECT_EQ(money->GetText(), "+40");
    EXPECT_EQ(balance->GetText(), "100") << "before any frame is drawn";
    RunFrames(40);
    EXPECT_EQ(balance->GetText(), "100") << "the count waits 0.7 s";
    RunFrames(55);
    EXPECT_EQ(balance->GetText(), "140");
}

TEST_F(WinGiftPanelTest, WithoutItsPartsItNamesThemAndStillPaysOnce) {
    WinSaves::SoftCurrency().SetValue(10);
    GameObject& win = Panel("Win", TypePanelID::WIN);
    win.AddComponent<WinGiftPanel>();
    canvas->SetActive(true);
    LevelEarned(-5); // a negative count pays nothing rather than taking coins
    Engine::LogCapture log;
    OpenWin(true);
    RunFrames(1);
    EXPECT_EQ(WinSaves::SoftCurrency().Value(), 10);
    for (const char* field : {"_moneyCount", "_titleWin", "_rewardedUsual", "_baseWinSequences"}) {
        EXPECT_TRUE(log.Contains(fmt::format("WinGiftPanel on 'Win': {} is not set", field))) << field;
    }
    LevelEarned(25);
    OpenWin(true);
    OpenWin(true);
    EXPECT_EQ(WinSaves::SoftCurrency().Value(), 35);
    EXPECT_EQ(log.Count("_titleWin is not set"), 1) << "each missing part is named once";
}

} // namespace
} // namespace Tavrel
