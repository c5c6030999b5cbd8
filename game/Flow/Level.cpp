#include "game/Flow/Level.h"

#include "engine/core/Transform.h"
#include "game/Foundation/EventManager.h"
#include "game/Foundation/GameEventType.h"

namespace Tavrel {

Engine::Vector3 Level::FinishPosition() const {
    return GetTransform().TransformPoint(_finishPosition);
}

void Level::Start() {
    EventManager::EmitEvent(GameEventType::LEVEL_DID_LOAD, EventArg(static_cast<Engine::Component*>(this)));
}

} // namespace Tavrel
