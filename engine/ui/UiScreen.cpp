/*
 * Keeps the screen description in one static state that Set normalises and the getters read. The
 * version rises only when a value really changes, so comparing it is enough to notice a new
 * screen.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>

namespace Engine {

namespace {

struct ScreenState {
    Vector2Int size{1080, 1920};
    UiRect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
    float dpi = 0.0f;
    unsigned version = 1;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

} // namespace

Vector2Int UiScreen::Size() {
    return State().size;
}

UiRect UiScreen::SafeArea() {
    return State().safeArea;
}

float UiScreen::Dpi() {
    const ScreenState& state = State();
    if (state.dpi > 0.0f) {
        return state.dpi;
    }
    // With the default height this gives 1920 / (140 / 25.4), about 348 pixels per inch.
    return static_cast<float>(state.size.y) / (ASSUMED_HEIGHT_MM / 25.4f);
}

void UiScreen::Set(const Vector2Int& size, const UiRect& safeArea, float dpi) {
    ScreenState& state = State();
    // At least one pixel each way, so dividing by the size stays defined.
    const Vector2Int clamped{std::max(size.x, 1), std::max(size.y, 1)};
    const UiRect whole{0.0f, 0.0f, static_cast<float>(clamped.x), static_cast<float>(clamped.y)};
    const UiRect safe = safeArea.width > 0.0f && safeArea.height > 0.0f ? safeArea.Intersect(whole) : whole;
    if (clamped == state.size && safe == state.safeArea && dpi == state.dpi) {
        return; // the same screen: canvases need not lay out again
    }
    state.size = clamped;
    state.safeArea = safe;
    state.dpi = dpi;
    ++state.version;
}

void UiScreen::Reset() {
    // Goes through Set, so the version rises unless the defaults already hold.
    Set({1080, 1920});
}

unsigned UiScreen::Version() {
    return State().version;
}

} // namespace Engine
