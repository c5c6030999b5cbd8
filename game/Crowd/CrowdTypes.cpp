/*
 * Binds component classes to the string names under which the type registry knows them. One
 * function makes the registrations, a call per class, and this code keeps no state of its own. The
 * class is the template argument and the name a separate literal, so renaming a class in C++
 * leaves its data name as it was.
 */
#include "game/Crowd/CrowdTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Crowd/AttachedCrowd.h"
#include "game/Crowd/CreateSphere.h"
#include "game/Crowd/CrowCollider.h"
#include "game/Crowd/Crowd.h"
#include "game/Crowd/GeneratorObjectForm.h"
#include "game/Crowd/HumanCreator.h"
#include "game/Crowd/HumanEnemy.h"
#include "game/Crowd/HumanPlayer.h"
#include "game/Crowd/HumanShield.h"
#include "game/Crowd/KillFX.h"
#include "game/Crowd/KillerHuman.h"
#include "game/Crowd/Leader.h"
#include "game/Crowd/PointFight.h"
#include "game/Crowd/PositionPointGenerator.h"
#include "game/Crowd/TriggerShrinkCrowd.h"
#include "game/Flow/Chunk.h"
#include "game/Track/HumanEnemyArcher.h"
#include "game/Track/HumanEnemyTower.h"

namespace Tavrel {

void RegisterCrowdTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Crowd>("Crowd");
    // The base class gets a name as well as its subclasses, so a plain Human can be named as a
    // component in its own right.
    TypeRegistry::RegisterComponent<Human>("Human");
    TypeRegistry::RegisterComponent<HumanPlayer>("HumanPlayer");
    TypeRegistry::RegisterComponent<HumanEnemy>("HumanEnemy");
    TypeRegistry::RegisterComponent<HumanShield>("HumanShield");
    TypeRegistry::RegisterComponent<HumanCreator>("HumanCreator");
    TypeRegistry::RegisterComponent<Leader>("Leader");
    TypeRegistry::RegisterComponent<AttachedCrowd>("AttachedCrowd");
    // The literal repeats the spelling of the class; data that names this component has to use
    // exactly "CrowCollider".
    TypeRegistry::RegisterComponent<CrowCollider>("CrowCollider");
    TypeRegistry::RegisterComponent<TriggerShrinkCrowd>("TriggerShrinkCrowd");
    TypeRegistry::RegisterComponent<KillerHuman>("KillerHuman");
    TypeRegistry::RegisterComponent<KillFX>("KillFX");
    TypeRegistry::RegisterComponent<PointFight>("PointFight");
    // Designer aids.
    TypeRegistry::RegisterComponent<GeneratorObjectForm>("GeneratorObjectForm");
    TypeRegistry::RegisterComponent<CreateSphere>("CreateSphere");
    TypeRegistry::RegisterComponent<PositionPointGenerator>("PositionPointGenerator");
    // Members of later track and finale pieces that crowds already address.
    TypeRegistry::RegisterComponent<HumanEnemyTower>("HumanEnemyTower");
    TypeRegistry::RegisterComponent<HumanEnemyArcher>("HumanEnemyArcher");
    TypeRegistry::RegisterComponent<Chunk>("Chunk");
}

} // namespace Tavrel
