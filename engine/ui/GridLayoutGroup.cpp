/*
 * Arranges children in equal cells: it settles the column count first, derives the rows from it,
 * aligns the whole grid as one block, then places each child by its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void GridLayoutGroup::Arrange(RectTransform& self) {
    CollectChildren(self, _children);
    if (_children.empty()) {
        return;
    }
    const int count = static_cast<int>(_children.size());
    const Vector2 size = self.GetLocalSize();
    const float innerWidth = size.x - padding.left - padding.right;
    const float innerHeight = size.y - padding.top - padding.bottom;
    const int fixed = std::max(constraintCount, 1);
    int columns = 1;
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        columns = fixed;
        break;
    case GridConstraint::FixedRowCount:
        // Rounds up so no child is left over. The row count is an upper limit: 5 children with 4
        // rows give 2 columns, which fill only 3 rows.
        columns = (count + fixed - 1) / fixed;
        break;
    case GridConstraint::Flexible:
        // One spacing is added because n cells have only n - 1 gaps: width 320 with cells of 100
        // and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a column that
        // just fits.
        columns = static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
        break;
    }
    // Capping at the child count keeps empty columns out of the width being aligned.
    columns = std::clamp(columns, 1, count);
    _columns = columns;
    const int rows = (count + columns - 1) / columns;
    const Vector2 gridSize{static_cast<float>(columns) * cellSize.x +
                               static_cast<float>(columns - 1) * spacing.x,
                           static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const Vector2 start{padding.left + (innerWidth - gridSize.x) * AlignmentX(),
                        padding.top + (innerHeight - gridSize.y) * AlignmentY()};
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const Vector2 topLeft =
            start + Vector2(static_cast<float>(column), static_cast<float>(row)) * (cellSize + spacing);
        Place(*_children[static_cast<size_t>(i)], topLeft, cellSize);
    }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& type) {
    ReflectGroup(type);
    type.Field("cellSize", &GridLayoutGroup::cellSize);
    type.Field("spacing", &GridLayoutGroup::spacing);
    type.Field("constraint", &GridLayoutGroup::constraint);
    type.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

} // namespace Engine
