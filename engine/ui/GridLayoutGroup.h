#pragma once
// GridLayoutGroup: places the children in cells of `cellSize`, `spacing` apart, row by row from
// the upper left. The column count is `constraintCount` with FixedColumnCount, follows from the
// row count with FixedRowCount, and otherwise (Flexible) is as many cells as fit the width (at
// least one). The whole grid sits inside the padding where `childAlignment` says.
// Main thread only.
#include "engine/core/EnumNames.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount); at least 1.
    int constraintCount = 2;

    void Arrange(RectTransform& self) override;
    /// The columns the last Arrange used.
    int GetColumnCount() const { return _columns; }

    static void Reflect(TypeBuilder<GridLayoutGroup>& type);

private:
    std::vector<RectTransform*> _children;
    int _columns = 1;
};

} // namespace Engine

VORNLY_ENUM_NAMES(Engine::GridConstraint, {"Flexible", Engine::GridConstraint::Flexible},
                  {"FixedColumnCount", Engine::GridConstraint::FixedColumnCount},
                  {"FixedRowCount", Engine::GridConstraint::FixedRowCount});
