#pragma once
// GameManager: the state machine of a play-through. It makes the current level from one of two
// level templates (`_prefLevel`[0] ordinary, [1] boss), moves the interface between the start,
// gameplay, win, lose and prize panels, and decides what comes next: the boss cadence, the prize
// panel after every sixth win from the third on, the interstitial after the other wins, and the
// rating prompt once enough levels are won. Almost everything it does answers a bus event.
//
// A singleton of the main scene: the first manager to wake registers itself and keeps its object
// across scene loads; a later one destroys its own object at once (and never loads a level), but
// still refreshes the persisted level index, gift bar and default skins, and asks for the banner.
// When it first runs, the registered manager loads the level if `_generateLevelOnStart`.
//
// Bad configuration never reaches undefined behaviour: a BossEachLevel of 0 (or any value) never
// divides by zero, a GiftProgressDelta of 0 or less means no gift progress (with a warning), and
// the won-level count wraps on overflow. Missing services (ads, analytics, the panel manager) are
// skipped. The statics assume one manager and one player crowd. Main thread only.
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/Level.h"
#include "game/Flow/TypeWin.h"
#include "game/Foundation/EventArg.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tavrel {

class Crowd;

class GameManager final : public Engine::Component {
public:
    /// Seconds from an emptied player crowd to the loss.
    static constexpr float DELAY_LOSE = 2.0f;
    /// Seconds from an emptied player crowd to the win, when that ends the level as a win.
    static constexpr float DELAY_WIN = 3.0f;

    /// The registered manager, or nullptr.
    static GameManager* Instance();

    /// The player's crowd of the current level (set by InitCrowdPlayer), or nullptr.
    static Crowd* CrowdPlayer();
    /// When true, the player's crowd running out of members is a win (the stair finale sets it).
    /// False after every level load.
    static bool AllPlayerDestroyToWin() { return _allPlayerDestroyToWin; }
    static void SetAllPlayerDestroyToWin(bool value) { _allPlayerDestroyToWin = value; }
    /// Coins earned in the current level (the finales set it); 0 after every level load.
    static int32_t CashCouins() { return _cashCouins; }
    static void SetCashCouins(int32_t coins) { _cashCouins = coins; }
    /// Pays into SoftCurrency the part of the level's coins (CashCouins, a negative count as 0)
    /// not yet paid since the last level load, and returns it. The win panel and a lost boss fight
    /// both call it, so a win panel opened again (through the prize panel, or reopened on top of
    /// itself) or opened after a lost boss fight banked the coins credits nothing more, and a win
    /// panel opened early (the prize panel's developer key in mid-run) does not keep the level's
    /// real coins from being paid at its end. Only "LEVEL_DID_LOAD" starts a new count.
    static int32_t BankLevelCoins();
    /// How the current level ends when won; chooses the analytics event of a win.
    static TypeWin WinType() { return _winType; }
    static void SetWinType(TypeWin type) { _winType = type; }

    /// True when a level played with `numLevel` levels won is a boss level: the remainder of
    /// numLevel / BossEachLevel (sign of numLevel) equals BossEachLevel − 1. A cadence of 0 makes
    /// no level a boss level, 1 every level.
    static bool LevelIsBoss(int32_t numLevel);
    /// 1 when the next level to play (at the persisted levels won) is a boss level, else 0.
    static int32_t SelectLevelUsualyOrBoss();

    /// The level generator's call once it made the player's crowd: remembers it and adds
    /// LevelUpgradeHumans − 1 members to it in a batch (none at upgrade level 1 or below; the
    /// batch still ends with "PLAYER_END_ADD").
    void InitCrowdPlayer(Crowd& crowd);
    /// Destroys the active level, makes the template of the persisted CurrentLevel, and opens the
    /// rating prompt once, at the first load with LevelRateUs levels won.
    void LoadLevel();
    /// Skips a level: counts it as won (the boss-win analytics event) and loads the next one,
    /// without opening a panel.
    void DebugNextLevel();

    /// The running level, or nullptr.
    Level* LevelActive() const { return _levelActive.Get(); }
    /// The result the current level ended with ("WIN", "LOSE", "LOSE_BOSS"), or empty while it
    /// runs. A level has one result: the first stands, a later one is ignored with a log line.
    const std::string& LevelResult() const { return _levelResult; }
    /// The event an emptied player crowd leads to: "LOSE", or "LOSE_BOSS" once a boss fight began.
    const std::string& LoseType() const { return _loseType; }

    /// Designer values (data sets them; code before the manager wakes).
    std::vector<Engine::TemplateRef<>>& PrefLevel() { return _prefLevel; }
    void SetGenerateLevelOnStart(bool value) { _generateLevelOnStart = value; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The developer key: space opens the prize panel.
    void Update() override;

    static void Reflect(Engine::TypeBuilder<GameManager>& type) {
        type.Field("_generateLevelOnStart", &GameManager::_generateLevelOnStart)
            .Field("_prefLevel", &GameManager::_prefLevel)
            .Method("LoadLevel", &GameManager::LoadLevel)
            .Method("DebugNextLevel", &GameManager::DebugNextLevel);
    }

private:
    void OnLevelDidLoad(const EventArg& data);
    void OnTapToPlay(const EventArg& data);
    void OnTapToRestartOrNext(const EventArg& data);
    void OnWin(const EventArg& data);
    void OnLose(const EventArg& data);
    void OnLoseBoss(const EventArg& data);
    void OnPlayerCrowdDestroyed(const EventArg& data);
    void OnStartBossFight(const EventArg& data);
    void OnOpenPrizePanel(const EventArg& data);
    Engine::Routine EmitAfter(float seconds, bool win);
    /// Records `result` as the level's; false (and a log line) when the level already has one.
    bool TakeResult(std::string_view result);
    /// The rebuild of the persisted values every start-up does.
    static void RefreshSaves();

    static Engine::Ref<GameManager> _instance;
    static Engine::Ref<Crowd> _crowdPlayer;
    static bool _allPlayerDestroyToWin;
    static int32_t _cashCouins;
    static int32_t _levelCoinsPaid;
    static TypeWin _winType;

    bool _generateLevelOnStart = true;
    std::vector<Engine::TemplateRef<>> _prefLevel;
    Engine::Ref<Level> _levelActive;
    std::string _loseType = "LOSE";
    std::string _levelResult; // empty until the level's first result
};

} // namespace Tavrel
