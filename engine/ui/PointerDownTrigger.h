#pragma once
// PointerDownTrigger: fires the moment a press lands on its object (or a child without a handler
// of its own), without waiting for the release — for tap-to-start buttons that must react to the
// touch itself. Calls `onPointerDown` (code) and then `onPointerDownBindings` (data, "onPointerDown").
// A press that becomes a drag has already fired. `interactable` false ignores presses (they are
// still caught). Main thread only.
#include "engine/core/Callback.h"
#include "engine/core/MethodBinding.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace Engine {

class PointerDownTrigger : public UiBehaviour, public IPointerDownHandler {
public:
    PointerDownTrigger() = default;
    PointerDownTrigger(const PointerDownTrigger& other);
    PointerDownTrigger& operator=(const PointerDownTrigger&) = delete;

    /// Code listeners, called first with the event (a copy starts without them).
    Callback<const PointerEventData&> onPointerDown;
    std::vector<MethodBinding> onPointerDownBindings;
    bool interactable = true;

    void OnPointerDown(const PointerEventData& event) override;

    static void Reflect(TypeBuilder<PointerDownTrigger>& type);
};

} // namespace Engine
