/*
 * Maps four entry points to four step lists, handing each to SequencePlayback with the component
 * and field names. No state records which list is running, so the entry points neither queue nor
 * exclude one another; the shared stop is the one way here to end a playback early.
 */
#include "game/Finale/BaseWinSequence.h"

#include "game/Finale/SequencePlayback.h"

namespace Tavrel {

namespace {
constexpr std::string_view NAME = "BaseWinSequence";
}

void BaseWinSequence::ToInitUsual() {
    SequencePlayback::Start(*this, NAME, "_sequences", _sequences);
}

void BaseWinSequence::ToInitGift() {
    SequencePlayback::Start(*this, NAME, "_sequencesGift", _sequencesGift);
}

void BaseWinSequence::ToCompleteRewardBoss() {
    SequencePlayback::Start(*this, NAME, "_sequencesRewardComplete", _sequencesRewardComplete);
}

void BaseWinSequence::ToDisableWinPanel() {
    SequencePlayback::Start(*this, NAME, "_sequencesDisable", _sequencesDisable);
}

// Acts on the whole component, not on one list. To switch presentations, call this first and the
// To... method after it; the other order would stop the new playback too.
void BaseWinSequence::ToStopRoutines() {
    StopAllRoutines();
}

// The flag is read at the moment of enabling, so changing it on an enabled component has no effect
// until the next enable.
void BaseWinSequence::OnEnable() {
    if (_playUsualOnEnable) {
        ToInitUsual();
    }
}

void BaseWinSequence::CheckData(Engine::DataCheck& check) const {
    SequencePlayback::CheckList(check, "_sequences", _sequences);
    SequencePlayback::CheckList(check, "_sequencesGift", _sequencesGift);
    SequencePlayback::CheckList(check, "_sequencesRewardComplete", _sequencesRewardComplete);
    SequencePlayback::CheckList(check, "_sequencesDisable", _sequencesDisable);
}

void BaseWinSequence::Reflect(Engine::TypeBuilder<BaseWinSequence>& type) {
    type.Field("_sequences", &BaseWinSequence::_sequences)
        .Field("_sequencesGift", &BaseWinSequence::_sequencesGift)
        .Field("_sequencesRewardComplete", &BaseWinSequence::_sequencesRewardComplete)
        .Field("_sequencesDisable", &BaseWinSequence::_sequencesDisable)
        .Field("_playUsualOnEnable", &BaseWinSequence::_playUsualOnEnable)
        .Method("ToInitUsual", &BaseWinSequence::ToInitUsual)
        .Method("ToInitGift", &BaseWinSequence::ToInitGift)
        .Method("ToCompleteRewardBoss", &BaseWinSequence::ToCompleteRewardBoss)
        .Method("ToDisableWinPanel", &BaseWinSequence::ToDisableWinPanel)
        .Method("ToStopRoutines", &BaseWinSequence::ToStopRoutines);
}

} // namespace Tavrel
