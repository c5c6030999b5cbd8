#pragma once
// Pit: a hole in the track. When a member of any crowd (a collider with a Human among its
// ancestors, whatever its layer) enters a trigger on the pit's own object, the member is counted
// in the track's HazardLosses under the pit's tag, its body's constraints are all released and it
// falls (Human::PitFall: it leaves its crowd at once, its collider goes off and it drops under
// gravity until it is far below the road, where it is destroyed); `_vibro` plays if it is set. A
// member already marked to die is left alone. Without a trigger on its object the pit swallows
// nobody (`--validate-data` reports it). Main thread, inside the physics step.
#include "engine/assets/IDataCheck.h"
#include "engine/assets/ReflectedData.h"
#include "engine/core/TypeBuilder.h"
#include "game/Flow/VibrationConfig.h"
#include "game/Track/Obstacle.h"

namespace Tavrel {

class Pit final : public Obstacle, public Engine::IDataCheck {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    void CheckData(Engine::DataCheck& check) const override;

    static void Reflect(Engine::TypeBuilder<Pit>& type) {
        ReflectObstacle(type);
        type.Field("_vibro", &Pit::_vibro);
    }

private:
    Engine::DataRef<VibrationConfig> _vibro; // optional
};

} // namespace Tavrel
