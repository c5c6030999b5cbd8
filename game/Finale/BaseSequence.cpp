/*
 * Starts its one step list through SequencePlayback on each enable, and has the data check walk
 * that same list under the same field name.
 */
#include "game/Finale/BaseSequence.h"

#include "game/Finale/SequencePlayback.h"

namespace Tavrel {

void BaseSequence::OnEnable() {
    SequencePlayback::Start(*this, "BaseSequence", "_sequences", _sequences);
}

void BaseSequence::CheckData(Engine::DataCheck& check) const {
    SequencePlayback::CheckList(check, "_sequences", _sequences);
}

void BaseSequence::Reflect(Engine::TypeBuilder<BaseSequence>& type) {
    type.Field("_sequences", &BaseSequence::_sequences);
}

} // namespace Tavrel
