#pragma once
// BaseWinSequence: the win panel's presentations, four lists of steps (data): `_sequences` (the
// usual win), `_sequencesGift` (a gift), `_sequencesRewardComplete` (a completed reward) and
// `_sequencesDisable` (the panel closing). Each To... call starts playing its list as a routine of
// this component and returns at once; calling one while a list plays starts a second, independent
// playback (see SequencePlayback). ToStopRoutines stops every playback and running step, leaving
// whatever they set where it stands (a fade stops at its current alpha). All five are callable
// from data (buttons, animation events).
//
// The win panel's own logic decides which list plays. Until a panel does, `_playUsualOnEnable`
// (data, default off) plays the usual list each time the component is enabled. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/PolyList.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

namespace Tavrel {

class BaseWinSequence final : public Engine::Component, public Engine::IDataCheck {
public:
    void ToInitUsual();
    void ToInitGift();
    void ToCompleteRewardBoss();
    void ToDisableWinPanel();
    void ToStopRoutines();

    Engine::PolyList<ISequence>& Usual() { return _sequences; }
    Engine::PolyList<ISequence>& Gift() { return _sequencesGift; }
    Engine::PolyList<ISequence>& RewardComplete() { return _sequencesRewardComplete; }
    Engine::PolyList<ISequence>& Disable() { return _sequencesDisable; }
    void SetPlayUsualOnEnable(bool play) { _playUsualOnEnable = play; }

    void OnEnable() override;
    /// The problems of every step of its lists (SequencePlayback::CheckList).
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<BaseWinSequence>& type);

private:
    Engine::PolyList<ISequence> _sequences;
    Engine::PolyList<ISequence> _sequencesGift;
    Engine::PolyList<ISequence> _sequencesRewardComplete;
    Engine::PolyList<ISequence> _sequencesDisable;
    bool _playUsualOnEnable = false;
};

} // namespace Tavrel
