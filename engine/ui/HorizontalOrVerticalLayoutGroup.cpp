/*
 * Measures and places children in a line, with one code path for rows and columns that differs
 * only in which axis is the main one. CalculateSizes adds the children up along the main axis and
 * takes the largest across it, then stores the totals. SetLayout reads those totals back to decide
 * how far between min and preferred each child goes and how much surplus it gets, so the sizes
 * must be calculated before the layout is set. Both passes get child sizes from SizesOf and so
 * agree on them.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/assets/Archive.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

void HorizontalOrVerticalLayoutGroup::Fields(Archive& a)
{
    LayoutGroup::Fields(a);
    a("spacing", spacing);
    a("childControlWidth", childControlWidth);
    a("childControlHeight", childControlHeight);
    a("childForceExpandWidth", childForceExpandWidth);
    a("childForceExpandHeight", childForceExpandHeight);
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child,
                                                                                     RectAxis axis) const
{
    const bool horizontal = axis == RectAxis::Horizontal;
    ChildSizes s;
    if (Controls(axis)) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child has one fixed size, so min and preferred are equal and it cannot
        // shrink. Force expand can still give it a larger slot, in which it is only moved.
        s.min = s.preferred = horizontal ? child.sizeDelta.x : child.sizeDelta.y;
        s.flexible = 0.0f;
    }
    if (horizontal ? childForceExpandWidth : childForceExpandHeight)
        s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateSizes()
{
    CalculateAlongAxis(RectAxis::Horizontal);
    CalculateAlongAxis(RectAxis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(RectAxis axis)
{
    const float pad = Padding(axis);
    float min = pad, preferred = pad, flexible = 0.0f;
    const bool along = axis == _mainAxis;
    for (const RectTransform* child : layoutChildren()) {
        const ChildSizes s = SizesOf(*child, axis);
        if (along) {
            min += s.min + spacing;
            preferred += s.preferred + spacing;
            flexible += s.flexible;
        } else {
            min = std::max(min, s.min + pad);
            preferred = std::max(preferred, s.preferred + pad);
            flexible = std::max(flexible, s.flexible);
        }
    }
    // The loop adds a gap after every child, so the last one is taken off again. Three children of
    // 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group has no gap to
    // remove.
    if (along && !layoutChildren().empty()) {
        min -= spacing;
        preferred -= spacing;
    }
    SetSizes(axis, min, std::max(min, preferred), flexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout()
{
    SetChildrenAlongAxis(RectAxis::Horizontal);
    SetChildrenAlongAxis(RectAxis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(RectAxis axis)
{
    const Vector2 size = rectSize();
    const float length = axis == RectAxis::Horizontal ? size.x : size.y;
    if (axis == _mainAxis)
        SetChildrenAlong(axis, length);
    else
        SetChildrenAcross(axis, length);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAcross(RectAxis axis, float size)
{
    const float inner = size - Padding(axis);
    for (RectTransform* child : layoutChildren()) {
        const ChildSizes s = SizesOf(*child, axis);
        // A flexible child fills the inner size, others stop at their preferred size, and none
        // goes below min. With size 100 and padding 10, a child of min 20 and preferred 60 gets
        // 60, or 90 if flexible. The inner max keeps the upper bound from falling below the lower
        // one, which std::clamp requires.
        const float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
        const float start = StartOffset(axis, required);
        if (Controls(axis)) {
            SetChildAlongAxis(*child, axis, start, required);
        } else {
            const float own = axis == RectAxis::Horizontal ? child->sizeDelta.x : child->sizeDelta.y;
            // Aligns the child within its slot: a slot of 90, a child of 50 and an alignment of
            // 0.5 move it 20 past the start.
            SetChildAlongAxis(*child, axis, start + (required - own) * AlignmentOnAxis(axis));
        }
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlong(RectAxis axis, float size)
{
    float position = axis == RectAxis::Horizontal ? padding.left : padding.top;
    const float min = TotalMin(axis), preferred = TotalPreferred(axis), flexible = TotalFlexible(axis);
    float perFlexible = 0.0f;
    const float surplus = size - preferred;
    if (surplus > 0.0f) {
        // With nothing flexible to absorb the surplus, the whole block is aligned instead. The
        // padding is taken off because the stored totals include it.
        if (flexible == 0.0f)
            position = StartOffset(axis, preferred - Padding(axis));
        else if (flexible > 0.0f)
            perFlexible = surplus / flexible;
    }
    // Between min and preferred sizes when there is not room for every preferred size.
    const float t = min != preferred ? Mathf::Clamp01((size - min) / (preferred - min)) : 0.0f;
    for (RectTransform* child : layoutChildren()) {
        const ChildSizes s = SizesOf(*child, axis);
        // The flexible part is non-zero only when there is a surplus, and then the first part is
        // the preferred size. A surplus of 100 over a flexible total of 2 adds 50 per unit.
        const float childSize = Mathf::Lerp(s.min, s.preferred, t) + s.flexible * perFlexible;
        if (Controls(axis)) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float own = axis == RectAxis::Horizontal ? child->sizeDelta.x : child->sizeDelta.y;
            SetChildAlongAxis(*child, axis, position + (childSize - own) * AlignmentOnAxis(axis));
        }
        position += childSize + spacing;
    }
}

} // namespace engine
