#pragma once
// SequencePlayback: plays a list of steps as a routine of the component that owns the list.
//
// For each step in list order: Init(), then its Do() is started as a routine of its own on the
// same component and waited for; then the next step. After the last step the playback ends; an
// empty list ends at once. Starting a list while another (or the same) list plays starts a second,
// independent playback: nothing is stopped or queued. Stopping the component's routines
// (StopAllRoutines, its object deactivated or destroyed) ends the playbacks and their running
// steps where they stand. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/PolyList.h"
#include "engine/core/RoutineHandle.h"
#include "game/Finale/ISequence.h"

#include <string_view>

namespace Tavrel {

class SequencePlayback {
public:
    /// Starts playing `steps` (a field of `owner`, which must outlive the playback: it does, since
    /// the playback is its routine). `component` and `list` name it in log lines (literals).
    /// Returns the playback's handle, already ended for an empty list.
    static Engine::RoutineHandle Start(Engine::Component& owner, std::string_view component,
                                       std::string_view list, const Engine::PolyList<ISequence>& steps);

    /// Reports the problems of every step of `steps`, the list field `list` of the checked
    /// component (for `--validate-data`).
    static void CheckList(Engine::DataCheck& check, std::string_view list,
                          const Engine::PolyList<ISequence>& steps);

private:
    static Engine::Routine Play(Engine::Component* owner, SequenceSite site,
                                const Engine::PolyList<ISequence>* steps);
};

} // namespace Tavrel
