/*
 * Ties each track component class to the name it is registered under, in one function whose calls
 * use no result of one another. Every name equals the unqualified class name, so
 * MyUtilites::DamagePopup appears as plain "DamagePopup". The bases ObstacleAction and
 * ShooterTrigger have no entry, while concrete classes such as Thorn and TowerTrigger do. A new
 * component needs both its include and a line in the function.
 */
#include "game/Track/TrackTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Track/ArcherTrigger.h"
#include "game/Track/Arrow.h"
#include "game/Track/BaseTile.h"
#include "game/Track/DamagePopup.h"
#include "game/Track/FloorKill.h"
#include "game/Track/GameCommandReceiver.h"
#include "game/Track/Gate.h"
#include "game/Track/GateSide.h"
#include "game/Track/Hammer.h"
#include "game/Track/HammerFX.h"
#include "game/Track/HazardLossPopup.h"
#include "game/Track/HazardLosses.h"
#include "game/Track/HazardsDemo.h"
#include "game/Track/LabelControllerShow.h"
#include "game/Track/LabelText.h"
#include "game/Track/LabelTextTower.h"
#include "game/Track/LavaFX.h"
#include "game/Track/Obstacle.h"
#include "game/Track/Pit.h"
#include "game/Track/Platform.h"
#include "game/Track/PunchScale.h"
#include "game/Track/Ramp.h"
#include "game/Track/Road.h"
#include "game/Track/Rotor.h"
#include "game/Track/SendGameCommand.h"
#include "game/Track/ShooterTally.h"
#include "game/Track/SimpleTranslator.h"
#include "game/Track/Suw.h"
#include "game/Track/Swatter.h"
#include "game/Track/SwatterButton.h"
#include "game/Track/SwatterButtonBridge.h"
#include "game/Track/SwatterCorner.h"
#include "game/Track/SwatterOne.h"
#include "game/Track/SwatterSite.h"
#include "game/Track/Thorn.h"
#include "game/Track/TowerTrigger.h"
#include "game/Track/TowersDemo.h"
#include "game/Track/TriggerObstacleAction.h"
#include "game/Track/Wall.h"

namespace Tavrel {

void RegisterTrackTypes() {
    using Engine::TypeRegistry;
    // The name is a string apart from the type argument, so renaming a class leaves its registered
    // name as it was until the string is changed too.
    TypeRegistry::RegisterComponent<BaseTile>("BaseTile");
    TypeRegistry::RegisterComponent<Road>("Road");
    TypeRegistry::RegisterComponent<Obstacle>("Obstacle");
    TypeRegistry::RegisterComponent<Gate>("Gate");
    TypeRegistry::RegisterComponent<GateSide>("GateSide");
    TypeRegistry::RegisterComponent<LabelText>("LabelText");
    TypeRegistry::RegisterComponent<MyUtilites::DamagePopup>("DamagePopup");
    // Its `_senderTrigger` refers to the base ObstacleAction, so this one component can start
    // different hazards derived from it, such as Thorn or SwatterCorner.
    TypeRegistry::RegisterComponent<TriggerObstacleAction>("TriggerObstacleAction");
    // TowersDemo looks this up on the object set as its `_track`; when it is absent, the report's
    // losses hold just "fight" and "other".
    TypeRegistry::RegisterComponent<HazardLosses>("HazardLosses");
    TypeRegistry::RegisterComponent<Pit>("Pit");
    TypeRegistry::RegisterComponent<Wall>("Wall");
    TypeRegistry::RegisterComponent<HazardsDemo>("HazardsDemo");
    TypeRegistry::RegisterComponent<TowersDemo>("TowersDemo");
    TypeRegistry::RegisterComponent<SendGameCommand>("SendGameCommand");
    TypeRegistry::RegisterComponent<GameCommandReceiver>("GameCommandReceiver");
    TypeRegistry::RegisterComponent<SimpleTranslator>("SimpleTranslator");
    TypeRegistry::RegisterComponent<Platform>("Platform");
    TypeRegistry::RegisterComponent<SwatterButtonBridge>("SwatterButtonBridge");
    TypeRegistry::RegisterComponent<Rotor>("Rotor");
    TypeRegistry::RegisterComponent<Suw>("Suw");
    TypeRegistry::RegisterComponent<Swatter>("Swatter");
    // SwatterSite passes its own builder to ReflectSwatter before adding `_anim`, so it describes
    // the inherited Swatter fields itself and does not lean on the entry above.
    TypeRegistry::RegisterComponent<SwatterSite>("SwatterSite");
    TypeRegistry::RegisterComponent<SwatterButton>("SwatterButton");
    TypeRegistry::RegisterComponent<SwatterCorner>("SwatterCorner");
    TypeRegistry::RegisterComponent<SwatterOne>("SwatterOne");
    TypeRegistry::RegisterComponent<Thorn>("Thorn");
    TypeRegistry::RegisterComponent<Hammer>("Hammer");
    TypeRegistry::RegisterComponent<HammerFX>("HammerFX");
    TypeRegistry::RegisterComponent<Ramp>("Ramp");
    TypeRegistry::RegisterComponent<FloorKill>("FloorKill");
    TypeRegistry::RegisterComponent<LavaFX>("LavaFX");
    TypeRegistry::RegisterComponent<HazardLossPopup>("HazardLossPopup");
    // Without a tally for the track, TowersDemo reports health -1 for each tower and 0 for the
    // arrow counts.
    TypeRegistry::RegisterComponent<ShooterTally>("ShooterTally");
    TypeRegistry::RegisterComponent<Arrow>("Arrow");
    TypeRegistry::RegisterComponent<ArcherTrigger>("ArcherTrigger");
    TypeRegistry::RegisterComponent<TowerTrigger>("TowerTrigger");
    TypeRegistry::RegisterComponent<LabelTextTower>("LabelTextTower");
    TypeRegistry::RegisterComponent<LabelControllerShow>("LabelControllerShow");
    TypeRegistry::RegisterComponent<PunchScale>("PunchScale");
}

} // namespace Tavrel
