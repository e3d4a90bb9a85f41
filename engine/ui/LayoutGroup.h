#pragma once
// Base of the components that arrange their children: collects the children that take part (active,
// with a rect, not ignoring layout), reports the group's sizes to its own parent and places children
// the usual way, anchored to the group's top-left corner with a position measured from it (y down).

#include "engine/core/Component.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

// Space kept clear inside a group's rect, in canvas units.
struct RectOffset
{
    float left = 0, right = 0, top = 0, bottom = 0;

    void Fields(Archive& a);
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController
{
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    LayoutGroup() { _wantsCallbacks = false; }
    void Fields(Archive& a) override;

    // Collects the children, then the subclass works out the sizes.
    void CalculateLayoutInput() override;
    LayoutSizes layoutSizes() const override { return _sizes; }

protected:
    virtual void CalculateSizes() = 0;

    // The children laid out this frame, in sibling order.
    const std::vector<RectTransform*>& layoutChildren() const { return _children; }
    Vector2 rectSize() const;
    float Padding(RectAxis axis) const
    {
        return axis == RectAxis::Horizontal ? padding.horizontal() : padding.vertical();
    }
    // 0 at the left (top), 1 at the right (bottom).
    float AlignmentOnAxis(RectAxis axis) const;
    // Where content `required` long starts on an axis (from the left or top), aligned in the free space.
    float StartOffset(RectAxis axis, float required) const;
    void SetSizes(RectAxis axis, float min, float preferred, float flexible);
    float TotalMin(RectAxis axis) const;
    float TotalPreferred(RectAxis axis) const;
    float TotalFlexible(RectAxis axis) const;

    // Places a child `position` from the group's left or top edge, with `size` along that axis.
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size);
    // The same, keeping the child's size.
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position);

private:
    std::vector<RectTransform*> _children;
    LayoutSizes _sizes;
};

} // namespace engine
