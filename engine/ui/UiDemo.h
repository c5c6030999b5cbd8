#pragma once
// UiDemo: the `ui-demo` scene, built in code — a start menu over the render demo's running crowd:
// a coin counter with its icon, the level's progress bar, a title in Latin and in CJK, a grid of
// eight skin cells (plain coloured cells until skin previews exist), a paged carousel with page
// dots, a play button and a store button that shows a second panel (with a close button). The
// screenshot mode and the interface tests use it; the draw calls it costs are in
// docs/PERFORMANCE.md.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class GameObject;
class ScrollRect;
class Text;
class World;

struct UiDemoDef {
    /// Figures of the crowd behind the menu (0: no 3D scene, a plain backdrop).
    int figures = 300;
    int coins = 1250;
    int level = 12;
    /// Progress bar fill, 0..1.
    float progress = 0.65f;
};

class UiDemo : public Component {
public:
    UiDemo() = default;
    UiDemo(const UiDemo&) = default;

    /// Builds the scene into the active scene (a canvas with an event system) and returns the
    /// object that runs it.
    static UiDemo& Build(World& world, const UiDemoDef& def = {});

    /// Shows (hides) the store panel; bound to the store and close buttons.
    void OpenStore();
    void CloseStore();
    /// Snaps the carousel to the nearest page when a drag ends.
    void SnapCarousel();

    Ref<GameObject> storePanel;
    Ref<ScrollRect> carousel;
    Ref<Text> pageLabel;
    /// Width of one carousel page, canvas units.
    float pageWidth = 0.0f;
    int pageCount = 0;

    static void Reflect(TypeBuilder<UiDemo>& type);
};

} // namespace Engine
