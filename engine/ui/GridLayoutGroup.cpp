/*
 * Turns a child count and a rect into a grid of equal cells. CalculateSizes reports the sizes the
 * grid would like, while SetLayout asks Arrange for the line length, the used columns and rows and
 * the aligned start, then turns each child's index into a position. Both take their counts from
 * the constraint, or from CellsThatFit when it is flexible, so the two passes share the same
 * rounding rules.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

namespace {

int CeilDiv(int a, int b)
{
    // Avoids the usual a + b - 1, which would overflow when CellsThatFit has answered INT_MAX. 7
    // over 3 gives 2 + 1 = 3.
    return a / b + (a % b != 0 ? 1 : 0);
}

} // namespace

void GridLayoutGroup::Fields(Archive& a)
{
    LayoutGroup::Fields(a);
    a("cellSize", cellSize);
    a("spacing", spacing);
    a("startCorner", startCorner);
    a("startAxis", startAxis);
    a("constraint", constraint);
    a("constraintCount", constraintCount);
}

int GridLayoutGroup::CellsThatFit(RectAxis axis, float length) const
{
    const bool horizontal = axis == RectAxis::Horizontal;
    // n cells have only n - 1 gaps between them, so one gap is added to the length before
    // dividing: 320 units without padding, cells of 100 and gaps of 10 give 330 / 110 = 3 cells.
    const float step = horizontal ? cellSize.x + spacing.x : cellSize.y + spacing.y;
    if (step <= 0.0f)
        return INT_MAX;
    // The small allowance keeps a rect sized exactly for n cells from rounding down to n - 1.
    const float fit = std::floor((length - Padding(axis) + (horizontal ? spacing.x : spacing.y) + 0.001f) / step);
    // At least one cell, because callers divide by this count. The limit is tested before the
    // cast, since converting a float too large for an int is undefined.
    return std::max(1, fit >= float(INT_MAX) ? INT_MAX : int(fit));
}

void GridLayoutGroup::CalculateSizes()
{
    const int count = int(layoutChildren().size());
    int minColumns = 1, preferredColumns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = ConstrainedCount();
        rows = CeilDiv(count, ConstrainedCount());
    } else if (constraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, ConstrainedCount());
        rows = ConstrainedCount();
    } else {
        // Prefers a roughly square grid: 7 children ask for 3 columns. The rows below come from
        // the width the rect has now, so the reported height follows the current width, not the
        // preferred one.
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
        rows = CeilDiv(count, std::min(count > 0 ? count : 1, CellsThatFit(RectAxis::Horizontal, rectSize().x)));
    }
    auto extent = [](float pad, float cell, float gap, int cells) {
        return cells > 0 ? pad + (cell + gap) * float(cells) - gap : pad;
    };
    const float width = padding.horizontal(), height = padding.vertical();
    SetSizes(RectAxis::Horizontal, extent(width, cellSize.x, spacing.x, minColumns),
             extent(width, cellSize.x, spacing.x, preferredColumns), -1.0f);
    const float columnHeight = extent(height, cellSize.y, spacing.y, rows);
    SetSizes(RectAxis::Vertical, columnHeight, columnHeight, -1.0f);
}

GridLayoutGroup::Arrangement GridLayoutGroup::Arrange() const
{
    // Counting an empty group as one child keeps the upper bounds of the clamps below from
    // dropping under 1.
    const int count = std::max(1, int(layoutChildren().size()));
    Vector2Int cells{1, 1};
    if (constraint == GridConstraint::FixedColumnCount) {
        cells = {ConstrainedCount(), CeilDiv(count, ConstrainedCount())};
    } else if (constraint == GridConstraint::FixedRowCount) {
        cells = {CeilDiv(count, ConstrainedCount()), ConstrainedCount()};
    } else {
        const Vector2 size = rectSize();
        cells = {CellsThatFit(RectAxis::Horizontal, size.x), CellsThatFit(RectAxis::Vertical, size.y)};
    }
    Arrangement a;
    if (startAxis == RectAxis::Horizontal) {
        a.perLine = cells.x;
        // Trims the grid to what the children use, so that alignment centres the cells in use and
        // not the free room. With 5 children where 3 columns and 4 rows fit, perLine is 3 and
        // filled is 3 by 2.
        a.filled = {std::clamp(cells.x, 1, count), std::clamp(cells.y, 1, CeilDiv(count, a.perLine))};
    } else {
        a.perLine = cells.y;
        a.filled = {std::clamp(cells.x, 1, CeilDiv(count, a.perLine)), std::clamp(cells.y, 1, count)};
    }
    const float width = cellSize.x * float(a.filled.x) + spacing.x * float(a.filled.x - 1);
    const float height = cellSize.y * float(a.filled.y) + spacing.y * float(a.filled.y - 1);
    a.start = {StartOffset(RectAxis::Horizontal, width), StartOffset(RectAxis::Vertical, height)};
    return a;
}

Vector2 GridLayoutGroup::CellPosition(const Arrangement& a, int index) const
{
    int column = index % a.perLine, row = index / a.perLine;
    if (startAxis == RectAxis::Vertical)
        std::swap(column, row);
    // Mirrors within the filled cells, so the first child lands in the last used column. With 3
    // per line and 3 columns filled, index 3 is column 0 of row 1 and moves to column 2.
    if (startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight)
        column = a.filled.x - 1 - column;
    if (startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight)
        row = a.filled.y - 1 - row;
    return {a.start.x + (cellSize.x + spacing.x) * float(column), a.start.y + (cellSize.y + spacing.y) * float(row)};
}

Vector2 GridLayoutGroup::CellPosition(int index) const
{
    return CellPosition(Arrange(), index);
}

void GridLayoutGroup::SetLayout()
{
    const Arrangement a = Arrange();
    const auto& children = layoutChildren();
    for (int i = 0; i < int(children.size()); ++i)
        ArrangeCell(i, *children[std::size_t(i)], CellPosition(a, i));
}

void GridLayoutGroup::ArrangeCell(int, RectTransform& child, Vector2 position)
{
    SetChildAlongAxis(child, RectAxis::Horizontal, position.x, cellSize.x);
    SetChildAlongAxis(child, RectAxis::Vertical, position.y, cellSize.y);
}

} // namespace engine
