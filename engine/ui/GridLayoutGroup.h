#pragma once
// Lays its children out in cells of one size, filling rows (or columns) from a start corner; the
// columns or rows are fixed in number or as many as fit the rect. The grid does not size itself: a
// ContentSizeFitter on the same object reads its preferred size. A subclass can place each child
// itself (a list that recycles its items) by overriding ArrangeCell.

#include "engine/assets/EnumNames.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner
{
    UpperLeft,
    UpperRight,
    LowerLeft,
    LowerRight
};

enum class GridConstraint
{
    Flexible,
    FixedColumnCount,
    FixedRowCount
};

template <> struct EnumNames<GridCorner>
{
    static constexpr std::pair<GridCorner, std::string_view> values[] = {{GridCorner::UpperLeft, "UpperLeft"},
                                                                         {GridCorner::UpperRight, "UpperRight"},
                                                                         {GridCorner::LowerLeft, "LowerLeft"},
                                                                         {GridCorner::LowerRight, "LowerRight"}};
};

template <> struct EnumNames<GridConstraint>
{
    static constexpr std::pair<GridConstraint, std::string_view> values[] = {
        {GridConstraint::Flexible, "Flexible"},
        {GridConstraint::FixedColumnCount, "FixedColumnCount"},
        {GridConstraint::FixedRowCount, "FixedRowCount"}};
};

class GridLayoutGroup : public LayoutGroup
{
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    RectAxis startAxis = RectAxis::Horizontal; // the axis filled first
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Fields(Archive& a) override;
    void SetLayout() override;

    // Columns and rows the children fill in the current rect (at least 1 each).
    Vector2Int CellCounts() const { return Arrange().filled; }
    // The top-left corner of cell `index` (in fill order) from the group's top-left corner, y down.
    Vector2 CellPosition(int index) const;

protected:
    void CalculateSizes() override;
    // Puts a child into its cell; `position` is the cell's top-left corner (see CellPosition).
    virtual void ArrangeCell(int index, RectTransform& child, Vector2 position);

private:
    struct Arrangement
    {
        int perLine;       // cells along the start axis before the next row (column) begins
        Vector2Int filled; // columns and rows in use
        Vector2 start;     // the first cell's corner, aligned in the rect
    };
    Arrangement Arrange() const;
    Vector2 CellPosition(const Arrangement& arrangement, int index) const;
    int ConstrainedCount() const { return constraintCount > 0 ? constraintCount : 1; }
    // Columns (horizontal) or rows that fit `length` units.
    int CellsThatFit(RectAxis axis, float length) const;
};

} // namespace engine
