#pragma once
// Shared work of the row and column groups: children one after another along the group's axis,
// `spacing` apart, each across the other axis within the padding. A group that controls a child's
// size sets it between the child's min and preferred sizes, then shares the space left over by the
// flexible sizes (force expand counts every child as flexible); otherwise the child keeps its size
// and only moves.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Fields(Archive& a) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(RectAxis mainAxis) : _mainAxis(mainAxis) {}

    void CalculateSizes() override;
    void SetLayout() override;

private:
    struct ChildSizes
    {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(const RectTransform& child, RectAxis axis) const;
    void CalculateAlongAxis(RectAxis axis);
    void SetChildrenAlongAxis(RectAxis axis);
    void SetChildrenAcross(RectAxis axis, float size);
    void SetChildrenAlong(RectAxis axis, float size);
    bool Controls(RectAxis axis) const { return axis == RectAxis::Horizontal ? childControlWidth : childControlHeight; }

    RectAxis _mainAxis;
};

} // namespace engine
