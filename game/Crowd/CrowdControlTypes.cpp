/*
 * Binds fourteen component classes to the string names by which data refers to them. It is one
 * function with a plain run of registry calls; no component is created and no state is kept here.
 */
#include "game/Crowd/CrowdControlTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Crowd/BlinkFX.h"
#include "game/Crowd/BossAllDestroy.h"
#include "game/Crowd/BothDestroy.h"
#include "game/Crowd/BoundsControllerChecker.h"
#include "game/Crowd/Controller.h"
#include "game/Crowd/ControllerBounds.h"
#include "game/Crowd/CreatorRedCircle.h"
#include "game/Crowd/CrowdDemo.h"
#include "game/Crowd/EnemyAllDestroy.h"
#include "game/Crowd/Limiter.h"
#include "game/Crowd/PlayerAllDestroy.h"
#include "game/Crowd/PlayerBlinkFX.h"
#include "game/Crowd/ShieldAllDestroy.h"
#include "game/Palette/ParticleSystemTint.h"

namespace Tavrel {

// The names are literals, not derived from the classes, so renaming a class leaves its data name
// as it was, while editing a string breaks data that still uses the old one. Namespaces stay out
// of the names: Palitra::ParticleSystemTint is known simply as ParticleSystemTint.
void RegisterCrowdControlTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Controller>("Controller");
    TypeRegistry::RegisterComponent<BoundsControllerChecker>("BoundsControllerChecker");
    TypeRegistry::RegisterComponent<Limiter>("Limiter");
    TypeRegistry::RegisterComponent<ControllerBounds>("ControllerBounds");
    TypeRegistry::RegisterComponent<PlayerAllDestroy>("PlayerAllDestroy");
    TypeRegistry::RegisterComponent<EnemyAllDestroy>("EnemyAllDestroy");
    TypeRegistry::RegisterComponent<BossAllDestroy>("BossAllDestroy");
    TypeRegistry::RegisterComponent<ShieldAllDestroy>("ShieldAllDestroy");
    TypeRegistry::RegisterComponent<BothDestroy>("BothDestroy");
    TypeRegistry::RegisterComponent<PlayerBlinkFX>("PlayerBlinkFX");
    TypeRegistry::RegisterComponent<CreatorRedCircle>("CreatorRedCircle");
    TypeRegistry::RegisterComponent<BlinkFX>("BlinkFX");
    TypeRegistry::RegisterComponent<CrowdDemo>("CrowdDemo");
    // The game-side tint of the engine's particle systems, which the death bursts need.
    TypeRegistry::RegisterComponent<Palitra::ParticleSystemTint>("ParticleSystemTint");
}

} // namespace Tavrel
