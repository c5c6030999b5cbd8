#pragma once
// StartPanelLayout: keeps the start panel's pills off what the player must see before the run —
// the first gate ahead and the runner with its count — as the camera's start pose shows them on
// this screen (CameraManager::StartProjection), so no screen shape puts "LEVEL N" over the gate
// or "TAP TO RUN" over the runner.
//
// After every frame while the panel shows, it projects the first gates ahead of the player's
// crowd (the nearest and any standing right behind it, as two gate tiles in a row do; their sides'
// trigger boxes: the panels) and the runners (feet to head, and the count label) and
// moves, from their designed places: the level pill up until its bottom is `_margin` canvas units
// over the gate's top, the title band up above it by the same margin (scaled down, to half at
// most, where the space under the safe area's top is too short); the hint pill and the lines
// below it down until the hint's top is `_margin` under the runners' feet (never closer than
// `_margin` to the safe area's bottom). Nothing moves when there is no camera rig, crowd, gate or
// laid-out canvas yet. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

#include <optional>
#include <vector>

namespace Modules::UI {

class StartPanelLayout final : public Engine::Component {
public:
    /// Screen rectangles (pixels from the bottom left) under the start pose, or nullopt when
    /// there is nothing to project.
    struct Targets {
        Engine::UiRect gate; // the first gates together
        Engine::UiRect runner;
    };
    static std::optional<Targets> ProjectTargets(const Engine::Vector2& screenSize);

    /// Lays the panel out now (it also does after every frame).
    void Relayout();

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<StartPanelLayout>& type) {
        type.Field("_title", &StartPanelLayout::_title)
            .Field("_levelPill", &StartPanelLayout::_levelPill)
            .Field("_belowRunner", &StartPanelLayout::_belowRunner)
            .Field("_margin", &StartPanelLayout::_margin);
    }

private:
    struct Placed {
        Engine::Ref<Engine::RectTransform> rect;
        Engine::Vector2 position{0.0f};
    };
    static void Move(const Placed& placed, const Engine::Vector2& position);

    Engine::Ref<Engine::RectTransform> _title;
    Engine::Ref<Engine::RectTransform> _levelPill;
    std::vector<Engine::Ref<Engine::RectTransform>> _belowRunner; // the hint pill first
    float _margin = 24.0f;

    Placed _titleBase;
    Engine::Vector2 _titleScale{1.0f};
    Placed _pillBase;
    std::vector<Placed> _belowBase;
    bool _captured = false;
};

} // namespace Modules::UI
