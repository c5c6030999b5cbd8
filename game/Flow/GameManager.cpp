/*
 * Carries a level from its load to its result by answering bus events. LoadLevel makes the
 * template; the new level's Start announces LEVEL_DID_LOAD, where the per-level statics return to
 * their defaults and the level becomes the active one. An emptied player crowd leads through
 * EmitAfter to a win or lose event, and the handlers of those events ask TakeResult first, so one
 * outcome counts. A win raises LevelCompleteSum, from which the next template is worked out, and
 * the restart and next taps both lead back to LoadLevel.
 */
#include "game/Flow/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Utf8.h"
#include "engine/core/WaitForSeconds.h"
#include "game/Crowd/Crowd.h"
#include "game/Flow/CountMath.h"
#include "game/Flow/GameConfig.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"
#include "game/Foundation/Saves.h"
#include "game/Services/Advertising.h"
#include "game/Services/EventsAnalytics.h"
#include "game/UI/DataProvider.h"
#include "game/UI/UI.h"

#include <algorithm>
#include <cmath>

namespace Tavrel {

using Modules::Saves::Saves;
using Modules::UI::TypePanelID;

Engine::Ref<GameManager> GameManager::_instance;
Engine::Ref<Crowd> GameManager::_crowdPlayer;
bool GameManager::_allPlayerDestroyToWin = false;
int32_t GameManager::_cashCouins = 0;
// The part of _cashCouins that BankLevelCoins has already paid out; it must be zeroed together
// with _cashCouins, or the next level's first coins would count as paid.
int32_t GameManager::_levelCoinsPaid = 0;
TypeWin GameManager::_winType = TypeWin::STAIRS;

namespace {

void OpenPanel(TypePanelID id) {
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) {
        ui->Open(id);
    }
}

Analytics::EventsAnalytics* AnalyticsFacade() {
    return Analytics::EventsAnalytics::Instance();
}

// The gift bar rebuilt from the levels won: delta × (max(0, won) mod ceil(100 / delta)).
float GiftProgressFromLevels(float delta, int32_t levelsWon) {
    // Written as a negated comparison so that a NaN delta is caught too, not only zero and
    // negative ones.
    if (!(delta > 0.0f)) {
        Engine::Log::Warning("GiftProgressDelta is {}: the gift bar does not fill", delta);
        return 0.0f;
    }
    // A tiny delta makes the cycle longer than any count: the conversion saturates.
    const int32_t cycle = Engine::Mathf::CeilToInt(100.0f / delta);
    // With delta 30 the cycle is ceil(3.33) = 4: three wins give 90, the fourth brings the bar
    // back to 0, and five wins give 30. A negative count, possible after the sum wraps, shows an
    // empty bar.
    return delta * static_cast<float>(CountMath::Remainder(std::max(0, levelsWon), cycle));
}

} // namespace

GameManager* GameManager::Instance() {
    return _instance.Get();
}

Crowd* GameManager::CrowdPlayer() {
    return _crowdPlayer.Get();
}

bool GameManager::LevelIsBoss(int32_t numLevel) {
    const int32_t each = GameConfig::BossEachLevel();
    // With a cadence of 5, counts 4, 9 and 14 are boss levels. A cadence of 1 compares 0 with 0
    // and so holds for any count. The wrapping subtraction keeps a cadence of INT32_MIN from
    // overflowing.
    return CountMath::Remainder(numLevel, each) == CountMath::WrappingSub(each, 1) && each != 0;
}

int32_t GameManager::BankLevelCoins() {
    // If 50 coins were earned and paid and the count later rises to 80, this is 30. A count set
    // lower than what was paid gives a negative number, which pays nothing and takes nothing back.
    const int32_t unpaid = std::max(0, _cashCouins) - _levelCoinsPaid; // both 0..INT32_MAX
    if (unpaid <= 0) {
        return 0;
    }
    // Recorded before the payment, so a call made while Add is still running would find nothing
    // left to pay.
    _levelCoinsPaid += unpaid;
    Saves::SoftCurrency().Add(unpaid);
    return unpaid;
}

int32_t GameManager::SelectLevelUsualyOrBoss() {
    // The result is an index into _prefLevel, which is why CurrentLevel holds 0 or 1 and not a
    // running level number.
    return LevelIsBoss(Saves::LevelCompleteSum().Value()) ? 1 : 0;
}

void GameManager::RefreshSaves() {
    // CurrentLevel and the gift bar are derived from LevelCompleteSum, so whatever was stored for
    // them is overwritten; the sum is the value to trust when they disagree.
    Saves::CurrentLevel().SetValue(SelectLevelUsualyOrBoss());
    Saves::GiftProgress().SetValue(
        GiftProgressFromLevels(GameConfig::GiftProgressDelta(), Saves::LevelCompleteSum().Value()));
    // Empty choices are filled in and stored before the unknown-skin checks below, so those checks
    // look at the id that will really be worn.
    if (Saves::SelectedStoreItem().Value().empty()) {
        Saves::SelectedStoreItem().SetValue(std::string(GameConfig::DEFAULT_MESH_SKIN_KEY));
    }
    if (Saves::SelectedStoreItemColor().Value().empty()) {
        Saves::SelectedStoreItemColor().SetValue(std::string(GameConfig::DEFAULT_COLOR_SKIN_KEY));
    }
    // A skin this build's catalogue does not know (a newer build's, or an edited save) is worn as
    // the default for this run only: the stored id stays for the build that knows it.
    if (GameConfig::IsUnknownMeshSkin(Saves::SelectedStoreItem().Value())) {
        Engine::Log::Warning("GameManager: unknown skin {} in the save; wearing {} (the stored id stays)",
                             Engine::Utf8::Excerpt(Saves::SelectedStoreItem().Value(), 40),
                             GameConfig::DEFAULT_MESH_SKIN_KEY);
        Saves::SelectedStoreItem().UseInMemory(GameConfig::DEFAULT_MESH_SKIN_KEY);
    }
    if (GameConfig::IsUnknownColorSkin(Saves::SelectedStoreItemColor().Value())) {
        Engine::Log::Warning(
            "GameManager: unknown skin colour {} in the save; wearing {} (the stored id stays)",
            Engine::Utf8::Excerpt(Saves::SelectedStoreItemColor().Value(), 40),
            GameConfig::DEFAULT_COLOR_SKIN_KEY);
        Saves::SelectedStoreItemColor().UseInMemory(GameConfig::DEFAULT_COLOR_SKIN_KEY);
    }
    if (Modules::Mediation::Advertising* ads = Modules::Mediation::Advertising::Instance()) {
        ads->LoadBanner();
    }
}

void GameManager::Awake() {
    // A later manager leaves _instance alone, so callers of Instance() keep the one that already
    // holds the running level.
    if (_instance) {
        DestroyImmediate(&GetGameObject());
    } else {
        _instance = Engine::Ref<GameManager>(this);
        DontDestroyOnLoad(&GetGameObject());
    }
    // Runs for a duplicate as well, after its object was destroyed. That works because
    // RefreshSaves is static and touches no member; keep it that way.
    RefreshSaves();
}

void GameManager::Start() {
    // Awake has already rebuilt CurrentLevel by now, so LoadLevel picks its template from a fresh
    // index.
    if (_generateLevelOnStart) {
        LoadLevel();
    }
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed passes through here too; without this test it would unregister
    // the manager that is still in use.
    if (_instance.Get() == this) {
        _instance = {};
    }
}

void GameManager::OnEnable() {
    // OnDisable must mirror this list, with the same event, method and object in each pair. An
    // event added here alone would keep a listener on a disabled manager.
    EventManager::StartListening(GameEventType::LEVEL_DID_LOAD,
                                 EventListener::Of<&GameManager::OnLevelDidLoad>(this));
    EventManager::StartListening(GameEventType::TAP_TO_RESTART,
                                 EventListener::Of<&GameManager::OnTapToRestartOrNext>(this));
    EventManager::StartListening(GameEventType::WIN, EventListener::Of<&GameManager::OnWin>(this));
    EventManager::StartListening(GameEventType::TAP_TO_NEXT,
                                 EventListener::Of<&GameManager::OnTapToRestartOrNext>(this));
    EventManager::StartListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                 EventListener::Of<&GameManager::OnPlayerCrowdDestroyed>(this));
    EventManager::StartListening(GameEventType::START_BOSS_FIGHT,
                                 EventListener::Of<&GameManager::OnStartBossFight>(this));
    EventManager::StartListening(GameEventType::TAP_TO_PLAY,
                                 EventListener::Of<&GameManager::OnTapToPlay>(this));
    EventManager::StartListening(GameEventType::LOSE, EventListener::Of<&GameManager::OnLose>(this));
    EventManager::StartListening(GameEventType::LOSE_BOSS, EventListener::Of<&GameManager::OnLoseBoss>(this));
    EventManager::StartListening(GameEventType::OPEN_PRIZE_PANEL,
                                 EventListener::Of<&GameManager::OnOpenPrizePanel>(this));
}

void GameManager::OnDisable() {
    EventManager::StopListening(GameEventType::LEVEL_DID_LOAD,
                                EventListener::Of<&GameManager::OnLevelDidLoad>(this));
    EventManager::StopListening(GameEventType::TAP_TO_RESTART,
                                EventListener::Of<&GameManager::OnTapToRestartOrNext>(this));
    EventManager::StopListening(GameEventType::WIN, EventListener::Of<&GameManager::OnWin>(this));
    EventManager::StopListening(GameEventType::TAP_TO_NEXT,
                                EventListener::Of<&GameManager::OnTapToRestartOrNext>(this));
    EventManager::StopListening(GameEventType::ALL_HUMAN_IN_CROWD_PALYER_DESTROY,
                                EventListener::Of<&GameManager::OnPlayerCrowdDestroyed>(this));
    EventManager::StopListening(GameEventType::START_BOSS_FIGHT,
                                EventListener::Of<&GameManager::OnStartBossFight>(this));
    EventManager::StopListening(GameEventType::TAP_TO_PLAY,
                                EventListener::Of<&GameManager::OnTapToPlay>(this));
    EventManager::StopListening(GameEventType::LOSE, EventListener::Of<&GameManager::OnLose>(this));
    EventManager::StopListening(GameEventType::LOSE_BOSS, EventListener::Of<&GameManager::OnLoseBoss>(this));
    EventManager::StopListening(GameEventType::OPEN_PRIZE_PANEL,
                                EventListener::Of<&GameManager::OnOpenPrizePanel>(this));
}

void GameManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) {
        // Only the panel opens: _levelResult stays as it is, so a level in progress can still be
        // won or lost afterwards.
        OpenPanel(TypePanelID::PRISE);
    }
}

void GameManager::InitCrowdPlayer(Crowd& crowd) {
    // Remembered before the batch is started, so a listener that answers the batch's end event by
    // asking for CrowdPlayer() already gets this crowd.
    _crowdPlayer = Engine::Ref<Crowd>(&crowd);
    // Always a batch, also of none: its end ("PLAYER_END_ADD") is the crowd's first growth.
    crowd.AddHumanBatch(CountMath::WrappingSub(Saves::LevelUpgradeHumans().Value(), 1));
}

void GameManager::LoadLevel() {
    // _levelActive is not set in this method: the new instance reports itself through the event
    // its Start emits, and OnLevelDidLoad stores it then.
    _levelResult.clear();
    if (Level* active = _levelActive.Get()) {
        Destroy(&active->GetGameObject());
    }
    const int32_t index = Saves::CurrentLevel().Value();
    // Covers a negative index, one past the list and an empty template slot. The previous level
    // has already been told to go, so in these cases the game is left without a level and only the
    // log tells why.
    if (index < 0 || static_cast<size_t>(index) >= _prefLevel.size() ||
        !_prefLevel[static_cast<size_t>(index)]) {
        Engine::Log::Error("GameManager on '{}': no level template at index {} ({} set)", GetName(), index,
                           _prefLevel.size());
    } else {
        _prefLevel[static_cast<size_t>(index)].Instantiate();
    }
    // The comparison is >= and not ==, so a save that is already past the threshold still gets the
    // prompt; DidRateUs keeps it from coming back on later loads.
    if (Saves::LevelCompleteSum().Value() >= GameConfig::LevelRateUs() && Saves::DidRateUs().Value() == 0) {
        OpenPanel(TypePanelID::RATEUS);
        Saves::DidRateUs().SetValue(1);
    }
}

void GameManager::DebugNextLevel() {
    // The count goes up first because the template choice on the next line reads it. With a
    // cadence of 5, going from 3 to 4 selects the boss template. No result is recorded and no
    // coins are banked on this path.
    Saves::LevelCompleteSum().Add(1);
    Saves::CurrentLevel().SetValue(SelectLevelUsualyOrBoss());
    if (Analytics::EventsAnalytics* analytics = AnalyticsFacade()) {
        analytics->AnalyticsEventWinFull();
    }
    LoadLevel();
}

void GameManager::OnLevelDidLoad(const EventArg& data) {
    _allPlayerDestroyToWin = false;
    _cashCouins = 0;
    _levelCoinsPaid = 0;
    // Every level ends on the stair unless its boss arena says otherwise when it first runs (after
    // this event): a boss level must not leave its win type to the next level.
    _winType = TypeWin::STAIRS;
    Level* level = data.AsComponent<Level>();
    // Handles a level that appeared without LoadLevel, such as one placed in the scene: the
    // previous one is removed. The comparison with `level` keeps a level that announces itself
    // twice from being destroyed.
    if (Level* active = _levelActive.Get(); active != nullptr && active != level) {
        Destroy(&active->GetGameObject());
    }
    _levelActive = Engine::Ref<Level>(level);
    // Undoes the change OnStartBossFight made, so a loss in the next level is an ordinary one
    // again.
    _loseType = std::string(GameEventType::LOSE);
    _levelResult.clear();
}

bool GameManager::TakeResult(std::string_view result) {
    // Two results can meet because EmitAfter waits for seconds. If the crowd empties and a WIN
    // arrives one second later, the LOSE that follows at two seconds is turned away here, and its
    // handler opens no panel.
    if (!_levelResult.empty()) {
        Engine::Log::Info("GameManager on '{}': the level already ended with {}; {} ignored", GetName(),
                          _levelResult, result);
        return false;
    }
    _levelResult = std::string(result);
    return true;
}

void GameManager::OnTapToPlay(const EventArg& /*data*/) {
    // Counts starts and not wins: a level retried after a loss adds one again.
    Saves::LevelCountTapToPlay().Add(1);
    OpenPanel(TypePanelID::GAMEPLAY);
}

void GameManager::OnStartBossFight(const EventArg& /*data*/) {
    _loseType = std::string(GameEventType::LOSE_BOSS);
}

void GameManager::OnPlayerCrowdDestroyed(const EventArg& /*data*/) {
    // Whether this is a win or a loss is settled now, before the wait; changing the flag during
    // the delay has no effect on the event that follows.
    if (_allPlayerDestroyToWin) {
        StartRoutine(EmitAfter(DELAY_WIN, true));
    } else {
        StartRoutine(EmitAfter(DELAY_LOSE, false));
    }
}

// The lose event is read when the wait is over: a boss fight that began meanwhile counts.
Engine::Routine GameManager::EmitAfter(float seconds, bool win) {
    co_await Engine::WaitForSeconds(seconds);
    if (win) {
        EventManager::EmitEvent(GameEventType::WIN);
    } else {
        // A copy, because a listener that leads to a level load would reassign _loseType while the
        // event is still being sent.
        const std::string loseType = _loseType;
        EventManager::EmitEvent(loseType);
    }
}

void GameManager::OnWin(const EventArg& /*data*/) {
    if (!TakeResult(GameEventType::WIN)) {
        return;
    }
    // Everything below depends on the raised count: the next template and the prize cadence both
    // read it.
    Saves::LevelCompleteSum().Add(1);
    Saves::CurrentLevel().SetValue(SelectLevelUsualyOrBoss());
    if (Analytics::EventsAnalytics* analytics = AnalyticsFacade()) {
        if (_winType == TypeWin::BOSS) {
            analytics->AnalyticsEventWinFull();
        } else {
            analytics->AnalyticsEventWinUsualy();
        }
    }
    // Counts 3, 9 and 15 become 6, 12 and 18 and open the prize panel; 4 becomes 7 and does not.
    // The return means that such a win shows neither an interstitial nor the win panel from here.
    if (CountMath::Remainder(CountMath::WrappingAdd(Saves::LevelCompleteSum().Value(), 3), 6) == 0) {
        OpenPanel(TypePanelID::PRISE);
        return;
    }
    Modules::Mediation::Advertising* ads = Modules::Mediation::Advertising::Instance();
    // A non-zero ForceRewardedAds turns the interstitial off; the win panel opens either way.
    if (ads != nullptr && Saves::ForceRewardedAds().Value() == 0) {
        ads->ShowInterstitial();
        if (Analytics::EventsAnalytics* analytics = AnalyticsFacade()) {
            analytics->AnalyticsEventShowInterstitial();
        }
    }
    // Goes to the panel manager directly because this panel takes a DataProvider, which OpenPanel
    // has no way to pass on.
    if (Modules::UI::UI* ui = Modules::UI::UI::Instance()) {
        ui->Open(TypePanelID::WIN, Modules::UI::DataProvider(true));
    }
}

void GameManager::OnLose(const EventArg& /*data*/) {
    // LevelCompleteSum and CurrentLevel stay untouched on a loss, so the following load repeats
    // the same kind of level. Unlike a lost boss fight, this path banks no coins.
    if (!TakeResult(GameEventType::LOSE)) {
        return;
    }
    OpenPanel(TypePanelID::LOSE);
    if (Analytics::EventsAnalytics* analytics = AnalyticsFacade()) {
        analytics->AnalyticsEventLose();
    }
}

void GameManager::OnLoseBoss(const EventArg& /*data*/) {
    if (!TakeResult(GameEventType::LOSE_BOSS)) {
        return;
    }
    // Banked after TakeResult accepted the loss and before the panel opens, so anything the panel
    // reads from SoftCurrency already includes these coins.
    BankLevelCoins();
    OpenPanel(TypePanelID::LOSEBOSS);
    if (Analytics::EventsAnalytics* analytics = AnalyticsFacade()) {
        analytics->AnalyticsEventWinWothoutBoss();
    }
}

void GameManager::OnTapToRestartOrNext(const EventArg& /*data*/) {
    // One handler serves both taps because OnWin has already moved CurrentLevel on, while a loss
    // left it alone. The start panel opens first, so a rating prompt raised by LoadLevel comes
    // after it.
    OpenPanel(TypePanelID::START);
    LoadLevel();
}

void GameManager::OnOpenPrizePanel(const EventArg& /*data*/) {
    OpenPanel(TypePanelID::PRISE);
}

} // namespace Tavrel
