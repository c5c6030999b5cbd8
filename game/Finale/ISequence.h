#pragma once
// ISequence: one step of a presentation script (fade a panel in, wait, show an object, open a
// panel, load a scene). Scripts are lists of steps read from data (Engine::PolyList<ISequence>,
// each entry naming its step type); SequencePlayback plays them one step after another.
//
// A step keeps no state between playbacks (LoadSceneAsync's current load apart): the same list may
// play twice at once, each playback in its own routines. Steps are plain data objects owned by the
// list of the component that plays them. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Routine.h"
#include "game/Finale/SequenceSite.h"

#include <string>

namespace Tavrel {

class ISequence {
public:
    virtual ~ISequence() = default;

    /// Prepares the step before each run; no step needs it today.
    virtual void Init() {}
    /// The step itself, run as a routine of the component in `site`; it ends when the step is over.
    /// A step whose target is missing logs a warning naming `site` and the field, and ends.
    virtual Engine::Routine Do(SequenceSite site) = 0;
    /// Reports designer values the step cannot use (a missing target, an empty scene name) to
    /// `check`; `entry` is the step's pointer below the component ("_sequences/2").
    virtual void CheckData(Engine::DataCheck& /*check*/, const std::string& /*entry*/) const {}

protected:
    ISequence() = default;
    ISequence(const ISequence&) = default;
    ISequence& operator=(const ISequence&) = default;
};

} // namespace Tavrel
