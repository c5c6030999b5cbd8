/*
 * Pairs seven component classes of the bus and the pools with the string names that data uses to
 * find them, so a C++ class can be renamed as long as its string stays.
 */
#include "game/Foundation/FoundationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/ObjectPool.h"
#include "game/Foundation/ObjectPoolUnspawn.h"
#include "game/Foundation/PoolDisablerAudioSource.h"
#include "game/Foundation/PoolDisablerComponent.h"
#include "game/Foundation/ReleaseDisableObject.h"
#include "game/Foundation/SelfDestroy.h"

namespace Tavrel {

void RegisterFoundationTypes() {
    // Registering a type again under the same name does nothing, so a second call is harmless.
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<EventManager>("EventManager");
    // ObjectCache has no line here because it is not a component, only the element type of this
    // class's caches, with a Reflect of its own.
    TypeRegistry::RegisterComponent<MyUtilites::ObjectPool>("ObjectPool");
    TypeRegistry::RegisterComponent<MyUtilites::PoolDisablerAudioSource>("PoolDisablerAudioSource");
    TypeRegistry::RegisterComponent<MyUtilites::PoolDisablerComponent>("PoolDisablerComponent");
    TypeRegistry::RegisterComponent<MyUtilites::ObjectPoolUnspawn>("ObjectPoolUnspawn");
    TypeRegistry::RegisterComponent<MyUtilites::SelfDestroy>("SelfDestroy");
    TypeRegistry::RegisterComponent<MyUtilites::ReleaseDisableObject>("ReleaseDisableObject");
}

} // namespace Tavrel
