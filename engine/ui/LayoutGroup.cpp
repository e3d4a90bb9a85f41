/*
 * Gathers the children a group arranges and gives its subclasses the arithmetic to size and place
 * them. CalculateLayoutInput comes first: it refills _children, then calls the subclass's
 * CalculateSizes, which can store its results through SetSizes for layoutSizes and the Total
 * getters to return. For placing, StartOffset gives where the content begins and SetChildAlongAxis
 * puts a child there, one axis at a time.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/Archive.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void RectOffset::Fields(Archive& a)
{
    a("left", left);
    a("right", right);
    a("top", top);
    a("bottom", bottom);
}

void LayoutGroup::Fields(Archive& a)
{
    a("padding", padding);
    a("childAlignment", childAlignment);
}

void LayoutGroup::CalculateLayoutInput()
{
    // The list holds raw pointers, so it is rebuilt from nothing at each calculation, before
    // CalculateSizes reads it.
    _children.clear();
    for (Transform* child : transform().children()) {
        SceneObject& o = child->gameObject();
        if (!o.activeSelf() || o.IsMarkedForDestroy())
            continue;
        auto* rect = o.GetComponent<RectTransform>();
        if (rect && !LayoutUtility::IgnoresLayout(*rect))
            _children.push_back(rect);
    }
    CalculateSizes();
}

Vector2 LayoutGroup::rectSize() const
{
    const auto* rect = GetComponent<RectTransform>();
    return rect ? rect->size() : Vector2{};
}

float LayoutGroup::AlignmentOnAxis(RectAxis axis) const
{
    const int index = int(childAlignment);
    // Reads the anchor as row * 3 + column: index 5 gives column 2, so 1.0 (right), and row 1, so
    // 0.5 (middle).
    return axis == RectAxis::Horizontal ? float(index % 3) * 0.5f : float(index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(RectAxis axis, float required) const
{
    const bool horizontal = axis == RectAxis::Horizontal;
    const float available = horizontal ? rectSize().x : rectSize().y;
    // `required` must leave out the padding, which is taken off here. In a width of 200 with 10 of
    // padding on each side, content of 100 leaves 80; centred, it starts at 10 + 40 = 50. Content
    // that is too long makes the surplus negative, and a centred or right alignment then starts it
    // before the padding.
    const float surplus = available - required - Padding(axis);
    return (horizontal ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetSizes(RectAxis axis, float min, float preferred, float flexible)
{
    if (axis == RectAxis::Horizontal) {
        _sizes.minWidth = min;
        _sizes.preferredWidth = preferred;
        _sizes.flexibleWidth = flexible;
    } else {
        _sizes.minHeight = min;
        _sizes.preferredHeight = preferred;
        _sizes.flexibleHeight = flexible;
    }
}

float LayoutGroup::TotalMin(RectAxis axis) const
{
    return axis == RectAxis::Horizontal ? _sizes.minWidth : _sizes.minHeight;
}

float LayoutGroup::TotalPreferred(RectAxis axis) const
{
    return axis == RectAxis::Horizontal ? _sizes.preferredWidth : _sizes.preferredHeight;
}

float LayoutGroup::TotalFlexible(RectAxis axis) const
{
    return axis == RectAxis::Horizontal ? _sizes.flexibleWidth : _sizes.flexibleHeight;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size)
{
    // Measuring from the top edge is what turns the groups' downward positions into the rects'
    // upward y.
    child.SetInsetAndSizeFromParentEdge(axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position)
{
    // sizeDelta equals the size only while the child's anchors coincide on this axis; placing the
    // child makes them coincide.
    SetChildAlongAxis(child, axis, position, axis == RectAxis::Horizontal ? child.sizeDelta.x : child.sizeDelta.y);
}

} // namespace engine
