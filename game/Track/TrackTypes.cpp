#include "game/Track/TrackTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Track/BaseTile.h"
#include "game/Track/DamagePopup.h"
#include "game/Track/FinishLine.h"
#include "game/Track/FloorKill.h"
#include "game/Track/Gate.h"
#include "game/Track/GateSide.h"
#include "game/Track/Hammer.h"
#include "game/Track/HammerFX.h"
#include "game/Track/HazardLossPopup.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/LabelText.h"
#include "game/Track/LavaFX.h"
#include "game/Track/Obstacle.h"
#include "game/Track/Pit.h"
#include "game/Track/Ramp.h"
#include "game/Track/Road.h"
#include "game/Track/TriggerObstacleAction.h"
#include "game/Track/Wall.h"

namespace Tavrel {

void RegisterTrackTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<BaseTile>("BaseTile");
    TypeRegistry::RegisterComponent<Road>("Road");
    TypeRegistry::RegisterComponent<Obstacle>("Obstacle");
    TypeRegistry::RegisterComponent<Gate>("Gate");
    TypeRegistry::RegisterComponent<GateSide>("GateSide");
    TypeRegistry::RegisterComponent<LabelText>("LabelText");
    TypeRegistry::RegisterComponent<MyUtilites::DamagePopup>("DamagePopup");
    TypeRegistry::RegisterComponent<FinishLine>("FinishLine");
    TypeRegistry::RegisterComponent<TriggerObstacleAction>("TriggerObstacleAction");
    TypeRegistry::RegisterComponent<HazardLosses>("HazardLosses");
    TypeRegistry::RegisterComponent<Pit>("Pit");
    TypeRegistry::RegisterComponent<Wall>("Wall");
    TypeRegistry::RegisterComponent<Hammer>("Hammer");
    TypeRegistry::RegisterComponent<HammerFX>("HammerFX");
    TypeRegistry::RegisterComponent<Ramp>("Ramp");
    TypeRegistry::RegisterComponent<FloorKill>("FloorKill");
    TypeRegistry::RegisterComponent<LavaFX>("LavaFX");
    TypeRegistry::RegisterComponent<HazardLossPopup>("HazardLossPopup");
}

} // namespace Tavrel
