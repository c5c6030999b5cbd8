#pragma once
// PoolManager: the two stores into which finished short-lived components are put back: the
// behaviour stack (`_listGO`, sound sources and other behaviours) and the component stack
// (`_listPS`, particle systems and other components). Putting a component back deactivates its
// scene object. The game only ever puts things in: nothing takes them out again, so the stacks
// live for the whole run, only grow, and what is on them stays inactive unless someone else
// activates it. Static stores, created empty with the class. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <stack>
#include <vector>

namespace MyUtilites {

class PoolManager final {
public:
    using Stack = std::stack<Engine::Ref<Engine::Component>, std::vector<Engine::Ref<Engine::Component>>>;

    PoolManager() = delete;

    /// Deactivates the component's scene object and pushes the component on the behaviour stack.
    static void SetBehaviour(Engine::Component& component);
    /// Deactivates the component's scene object and pushes the component on the component stack.
    static void SetComponent(Engine::Component& component);

    /// The behaviour stack (`_listGO`), for tools and tests.
    static const Stack& BehaviourStack() { return _listGO; }
    /// The component stack (`_listPS`), for tools and tests.
    static const Stack& ComponentStack() { return _listPS; }

    /// Tests only: empties both stacks so that each test starts as a run does. The game never
    /// calls it.
    static void ResetForTests();

private:
    static void Put(Engine::Component& component, Stack& stack);

    static Stack _listGO;
    static Stack _listPS;
};

} // namespace MyUtilites
