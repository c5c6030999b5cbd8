#pragma once
// PointFight: the one object whose position is the fight point that the members of two fighting
// crowds run to. Crowds move it when a fight starts ("FIRST_CONTACT_WITH_ENEMY"); the boss arena
// moves it onto the boss.
//
// A singleton of the main scene: the first one to wake registers itself and keeps its object
// across scene loads; a later one destroys its own object at once. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class PointFight final : public Engine::Component {
public:
    /// The registered fight point, or nullptr when there is none (callers skip the step then).
    static PointFight* Instance();

    /// Registers the first fight point; a later one destroys its own object immediately.
    void Awake() override;

    static void Reflect(Engine::TypeBuilder<PointFight>& /*type*/) {}

private:
    static Engine::Ref<PointFight> _instance;
};

} // namespace Tavrel
