/*
 * Checks the rectangles a canvas works out for its nodes: anchors, pivots and size deltas, a grid
 * and a row inside a safe area, scaling, and a canvas placed in the world. A test builds a small
 * tree with Node, changes it through setters or component fields, runs UpdateLayout and compares
 * GetRect with values worked out by hand. The order counts, because a rectangle stays as the last
 * layout left it until the layout is dirty and UpdateLayout runs again. Rectangles are given by
 * their bottom-left corner and size, with y pointing up.
 */
#include "UiFixture.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SafeAreaRect.h"

#include <cmath>

namespace {

using Engine::UiRect;
using Engine::Vector2;

class CanvasLayoutTest : public UiFixture {
protected:
    // Compares within 0.01 of a unit, since scale factors such as the square root of 1.25 leave
    // rounding errors in the results.
    static void ExpectRect(const UiRect& actual, const UiRect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
        EXPECT_NEAR(actual.width, expected.width, 0.01f);
        EXPECT_NEAR(actual.height, expected.height, 0.01f);
    }
};

TEST_F(CanvasLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected; // inside a 1000 x 500 parent at (40, 60)
    };
    // Each left edge is the parent's left, plus the anchor's share of its width, plus the
    // position, minus the pivot's share of the child's own width. The first case gives 40 + 500 +
    // 10 - 50 = 500. With stretched anchors the size delta is added to the span between them, so
    // -40 on a 1000-wide parent leaves 960, and centring that gives a left edge of 60.
    const Case cases[] = {
        {"point anchor at the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {40 + 500 + 10 - 50, 60 + 250 + 20 - 25, 100, 50}},
        {"top-right corner, pivot top right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {100, 50},
         {40 + 1000 - 5 - 100, 60 + 500 - 5 - 50, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {60, 70, 960, 480}},
        {"stretched across, fixed height at the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {0, 80},
         {40, 90, 1000, 80}},
    };
    Engine::RectTransform& parent = Node("Parent", 40.0f, 60.0f, 1000.0f, 500.0f);
    Engine::RectTransform& child = Node("Child", 0, 0, 0, 0, &parent.GetTransform());
    // One child serves all the cases, so each case sets all four properties and nothing carries
    // over from the one before.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        child.SetAnchors(test.anchorMin, test.anchorMax);
        child.SetPivot(test.pivot);
        child.SetAnchoredPosition(test.position);
        child.SetSizeDelta(test.size);
        canvas->UpdateLayout();
        ExpectRect(child.GetRect(), test.expected);
    }
}

// The start panel's layout on a 9:16 phone and on a tall one with a notch: a safe-area panel, a
// 4-column grid of 200 x 200 cells at its top and a row of three buttons at its bottom.
TEST_F(CanvasLayoutTest, GridAndRowHoldOnTallScreensInsideTheSafeArea) {
    struct Screen {
        Engine::Vector2Int size;
        // In screen pixels, not canvas units; it is divided by the scale factor before it is
        // compared with a rectangle.
        float topInset;
    };
    Engine::RectTransform& safe = Node("Safe", 0, 0, 0, 0);
    safe.GetGameObject().AddComponent<Engine::SafeAreaRect>();

    Engine::RectTransform& grid = Node("Grid", 0, 0, 0, 0, &safe.GetTransform());
    grid.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    grid.SetPivot({0.5f, 1.0f});
    grid.SetAnchoredPosition({0.0f, -100.0f});
    grid.SetSizeDelta({900.0f, 500.0f});
    auto& cells = grid.GetGameObject().AddComponent<Engine::GridLayoutGroup>();
    cells.cellSize = {200.0f, 200.0f};
    cells.spacing = {20.0f, 30.0f};
    cells.constraint = Engine::GridConstraint::FixedColumnCount;
    cells.constraintCount = 4;
    cells.childAlignment = Engine::TextAnchor::UpperCenter;
    std::vector<Engine::RectTransform*> cell;
    // Six cells in four columns fill one row and start a second. They are created 10 x 10, so the
    // 200 x 200 expected below can only come from the group's cell size.
    for (int i = 0; i < 6; ++i) {
        cell.push_back(&Node("Cell", 0, 0, 10, 10, &grid.GetTransform()));
    }

    Engine::RectTransform& row = Node("Row", 0, 0, 0, 0, &safe.GetTransform());
    row.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    row.SetPivot({0.5f, 0.0f});
    row.SetAnchoredPosition({0.0f, 50.0f});
    row.SetSizeDelta({-80.0f, 150.0f}); // 40 units of margin each side
    auto& buttons = row.GetGameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    buttons.spacing = 20.0f;
    buttons.childControlWidth = true;
    buttons.childControlHeight = true;
    buttons.childForceExpandHeight = true;
    std::vector<Engine::RectTransform*> button;
    for (int i = 0; i < 3; ++i) {
        Engine::RectTransform& rect = Node("Button", 0, 0, 10, 10, &row.GetTransform());
        auto& element = rect.GetGameObject().AddComponent<Engine::LayoutElement>();
        element.preferredWidth = 100.0f;
        element.flexibleWidth = i == 1 ? 2.0f : 1.0f; // the middle one takes twice the extra room
        button.push_back(&rect);
    }
    // The widths expected below are worked out for three children, so they hold only if this
    // fourth one gets no share and no spacing.
    Node("Ignored", 7, 9, 11, 13, &row.GetTransform())
        .GetGameObject()
        .AddComponent<Engine::LayoutElement>()
        .ignoreLayout = true;

    // Both screens lay out the same tree, so the second pass also shows that nothing sticks from
    // the first.
    for (const Screen screen : {Screen{{1080, 1920}, 0.0f}, Screen{{1080, 2400}, 132.0f}}) {
        SCOPED_TRACE(screen.size.y);
        const float pixelsTop = screen.topInset;
        // The safe area is a pixel rectangle measured from the bottom-left, so a notch only lowers
        // its height: 2400 - 132 = 2268.
        Engine::UiScreen::Set(screen.size,
                              {0.0f, 0.0f, 1080.0f, static_cast<float>(screen.size.y) - pixelsTop});
        canvas->UpdateLayout();
        // On the tall screen the width ratio is 1 and the height ratio 1.25, so the scale is the
        // square root of 1.25, about 1.118. The canvas is then about 966 x 2147 units, and the
        // 132-pixel notch takes about 118 of them.
        const float scale = canvas->GetScaleFactor();
        const Vector2 size = canvas->GetSize();
        // 1080 x 2400 against 1080 x 1920, matched half by width, half by height (log space).
        EXPECT_NEAR(scale, screen.size.y == 1920 ? 1.0f : std::sqrt(2400.0f / 1920.0f), 1e-4f);
        EXPECT_NEAR(size.x * scale, 1080.0f, 0.01f);
        const float safeTop = size.y - pixelsTop / scale;
        EXPECT_NEAR(canvas->GetTopUnsafeHeight(), pixelsTop / scale, 0.01f);
        ExpectRect(safe.GetRect(), {0.0f, 0.0f, size.x, safeTop});

        // Grid: 4 columns, 860 wide, centred in the 900-wide grid 100 below the safe top.
        const float gridLeft = (size.x - 900.0f) * 0.5f;
        const float gridTop = safeTop - 100.0f;
        ExpectRect(grid.GetRect(), {gridLeft, gridTop - 500.0f, 900.0f, 500.0f});
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const float column = static_cast<float>(i % 4);
            const float rowIndex = static_cast<float>(i / 4);
            // The four columns take 4 x 200 + 3 x 20 = 860 of 900, which leaves 20 on the left.
            // Columns step by 220 and rows by 230, cell plus spacing. Cell 5 is in column 1 of row
            // 1, so it starts 240 right of the grid's left edge, with its bottom 430 below the
            // grid's top.
            ExpectRect(
                cell[static_cast<size_t>(i)]->GetRect(),
                {gridLeft + 20.0f + column * 220.0f, gridTop - 200.0f - rowIndex * 230.0f, 200.0f, 200.0f});
        }

        // Row: width minus margins, 300 for the preferred widths and 40 of spacing; the extra
        // room shared 1 : 2 : 1.
        const float inner = size.x - 80.0f;
        // On the first screen inner is 1000 and extra is 660, which makes the widths 265, 430 and
        // 265. With two gaps of 20 they fill the row exactly: the last button ends at 1040, 40
        // short of the canvas edge.
        const float extra = inner - 300.0f - 40.0f;
        const float widths[] = {100.0f + extra * 0.25f, 100.0f + extra * 0.5f, 100.0f + extra * 0.25f};
        float x = 40.0f;
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ExpectRect(button[i]->GetRect(), {x, 50.0f, widths[i], 150.0f});
            x += widths[i] + 20.0f;
        }
    }
    // Left alone by the row.
    const Engine::RectTransform* ignored = Engine::UiDriver::Find("Canvas/Safe/Row/Ignored");
    ASSERT_NE(ignored, nullptr);
    EXPECT_NEAR(ignored->GetRect().width, 11.0f, 0.01f);
}

TEST_F(CanvasLayoutTest, ScaleShrinksTheSubtreeAboutThePivotEvenToNothing) {
    Engine::RectTransform& panel = Node("Panel", 100.0f, 100.0f, 400.0f, 200.0f);
    // Moving the pivot to the middle changes what the position refers to, so it has to become the
    // centre, 100 + 200 and 100 + 100, for the panel to keep its place.
    panel.SetPivot({0.5f, 0.5f});
    panel.SetAnchoredPosition({300.0f, 200.0f}); // centre at (300, 200)
    Engine::RectTransform& child = Node("Child", 0.0f, 0.0f, 100.0f, 100.0f, &panel.GetTransform());
    child.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f}); // hangs from the panel's top-right corner
    child.SetPivot({1.0f, 1.0f});
    struct Case {
        float scale;
        UiRect panel, child;
    };
    // At 0.5 the panel shrinks to 200 x 100 around (300, 200), so its top-right corner comes to
    // (400, 250) and the 50 x 50 child hanging there starts at (350, 200). At 0 both collapse onto
    // the pivot. Scale 1 comes last to show that the full size returns after that.
    for (const Case& test : {Case{0.5f, {200, 150, 200, 100}, {350, 200, 50, 50}},
                             Case{0.0f, {300, 200, 0, 0}, {300, 200, 0, 0}},
                             Case{1.0f, {100, 100, 400, 200}, {400, 200, 100, 100}}}) {
        SCOPED_TRACE(test.scale);
        panel.SetScale({test.scale, test.scale});
        canvas->UpdateLayout();
        ExpectRect(panel.GetRect(), test.panel);
        ExpectRect(child.GetRect(), test.child);
    }
}

TEST_F(CanvasLayoutTest, LayoutRunsOnlyWhenMarkedDirty) {
    Engine::RectTransform& box = Node("Box", 10.0f, 10.0f, 100.0f, 100.0f);
    canvas->UpdateLayout();
    EXPECT_FALSE(canvas->IsLayoutDirty());
    // A write that bypasses the setters (as the animator's field writes do) is not seen...
    Vector2* field =
        Engine::TypeInfo::Of<Engine::RectTransform>().FindField("anchoredPosition")->AddressAs<Vector2>(&box);
    ASSERT_NE(field, nullptr);
    *field = {500.0f, 10.0f};
    // The flag is still clear, so this call leaves the old rectangle in place although the field
    // already holds 500.
    canvas->UpdateLayout();
    EXPECT_NEAR(box.GetRect().x, 10.0f, 0.01f);
    // ...until someone marks the layout dirty; a new screen size marks it too.
    box.MarkLayoutDirty();
    canvas->UpdateLayout();
    EXPECT_NEAR(box.GetRect().x, 500.0f, 0.01f);
    Engine::UiScreen::Set({540, 960});
    EXPECT_TRUE(canvas->IsLayoutDirty());
}

} // namespace

namespace {

TEST_F(CanvasLayoutTest, WorldSpaceCanvasSitsOnItsTransformAndTakesNoPointers) {
    Engine::GameObject& bar = Engine::GameObject::Create("HealthBar");
    bar.GetTransform().SetPosition({0.0f, 5.0f, 2.0f});
    Engine::RectTransform& rect = bar.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta({200.0f, 40.0f}); // pivot in the middle
    Engine::Canvas& world = bar.AddComponent<Engine::Canvas>();
    world.renderMode = Engine::CanvasRenderMode::WorldSpace;
    world.worldUnitsPerUnit = 0.01f;
    world.sortingOrder = 10; // drawn over the screen canvas, yet never hit
    Engine::RectTransform& fill = Node("Fill", 0.0f, 0.0f, 100.0f, 40.0f, &bar.GetTransform());
    fill.GetGameObject().AddComponent<Engine::UiImage>();
    world.UpdateLayout();

    // The screen's scale does not apply here; the step from units to world size is in the world
    // matrix.
    EXPECT_FLOAT_EQ(world.GetScaleFactor(), 1.0f);
    // The fill's bottom-left corner is at (-100, -20) units from the pivot. Times 0.01 that is
    // (-1, -0.2), and the object's position (0, 5, 2) brings it to (-1, 4.8, 2).
    const Engine::Vector4 corner =
        world.GetWorldMatrix() * Engine::Vector4(fill.GetRect().x, fill.GetRect().y, 0, 1);
    EXPECT_NEAR(corner.x, -1.0f, 1e-5f); // 2 m wide, centred on the object
    EXPECT_NEAR(corner.y, 4.8f, 1e-5f);
    EXPECT_NEAR(corner.z, 2.0f, 1e-5f);
    EXPECT_EQ(Engine::EventSystem::RaycastTop({50.0f, 20.0f}), nullptr);
}

} // namespace
