/*
 * Makes gate records loadable as reflected data under their type name.
 */
#include "game/Flow/DataGate.h"

#include "engine/assets/ReflectedData.h"

namespace Tavrel {

void DataGate::Register(Engine::AssetDatabase& assets) {
    Engine::RegisterReflectedData<DataGate>(assets, "DataGate");
}

} // namespace Tavrel
