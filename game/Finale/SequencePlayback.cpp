/*
 * Plays a list of steps strictly one after another. Start wraps Play in a routine of the owning
 * component, and Play starts each step as a further routine there and waits on its handle.
 * CheckList walks the same list without playing it.
 */
#include "game/Finale/SequencePlayback.h"

#include <string>

namespace Tavrel {

Engine::RoutineHandle SequencePlayback::Start(Engine::Component& owner, std::string_view component,
                                              std::string_view list,
                                              const Engine::PolyList<ISequence>& steps) {
    const SequenceSite site{&owner, component, list, 0};
    return owner.StartRoutine(Play(&owner, site, &steps));
}

void SequencePlayback::CheckList(Engine::DataCheck& check, std::string_view list,
                                 const Engine::PolyList<ISequence>& steps) {
    for (size_t i = 0; i < steps.Size(); ++i) {
        steps[i].CheckData(check, std::string(list) + "/" + std::to_string(i));
    }
}

Engine::Routine SequencePlayback::Play(Engine::Component* owner, SequenceSite site,
                                       const Engine::PolyList<ISequence>* steps) {
    // The list is read in place through the pointer, not copied, so it must stay where it is until
    // the playback ends.
    for (size_t i = 0; i < steps->Size(); ++i) {
        ISequence& step = (*steps)[i];
        // Start passes index 0 only as a placeholder; it is set here before Do takes its copy of
        // the site, so warnings name the right entry.
        site.index = i;
        step.Init();
        const Engine::RoutineHandle running = owner->StartRoutine(step.Do(site));
        co_await running;
    }
}

} // namespace Tavrel
