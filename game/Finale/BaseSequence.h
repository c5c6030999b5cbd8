#pragma once
// BaseSequence: a scene component that plays its list of steps (`_sequences`, data) each time it
// is enabled, as a routine of its own (see SequencePlayback). A playback ends with its last step,
// or when the object is deactivated or destroyed. Main thread only.
#include "engine/assets/IDataCheck.h"
#include "engine/core/Component.h"
#include "engine/core/PolyList.h"
#include "engine/core/TypeBuilder.h"
#include "game/Finale/ISequence.h"

namespace Tavrel {

class BaseSequence final : public Engine::Component, public Engine::IDataCheck {
public:
    Engine::PolyList<ISequence>& Sequences() { return _sequences; }

    void OnEnable() override;
    /// The problems of every step of its lists (SequencePlayback::CheckList).
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<BaseSequence>& type);

private:
    Engine::PolyList<ISequence> _sequences;
};

} // namespace Tavrel
