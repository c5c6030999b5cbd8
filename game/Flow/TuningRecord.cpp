/*
 * Registers the reflected tuning type so assets can name it.
 */
#include "game/Flow/TuningRecord.h"

namespace Tavrel {

void TuningRecord::Register(Engine::AssetDatabase& assets) {
    Engine::RegisterReflectedData<TuningRecord>(assets, "TuningRecord");
}

} // namespace Tavrel
