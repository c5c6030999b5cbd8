#pragma once
// DragMoverCamera: pans a node with the finger — the node moves against the drag, `_mouseSens`
// world units per screen pixel, screen x onto world x and screen y onto world z. A press starts
// the drag; each end of frame while the pointer is held applies the motion since the last one;
// releasing ends it. The primary pointer is the first touch, else the mouse's left button.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace Tavrel {

class DragMoverCamera final : public Engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<DragMoverCamera>& type) {
        type.Field("_mouseSens", &DragMoverCamera::_mouseSens)
            .Field("_targetMove", &DragMoverCamera::_targetMove);
    }

private:
    Engine::Routine Drag();

    float _mouseSens = 0.01f;
    Engine::Ref<Engine::Transform> _targetMove; // the moved node; this object's own when unset
    Engine::RoutineHandle _corDrag;
    Engine::Vector3 _lastPosition{0.0f};
};

} // namespace Tavrel
