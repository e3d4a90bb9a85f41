/*
 * Combines the layout elements found on one object into a single min, preferred or flexible size.
 * The three getters differ only in the selector they hand to Property, which scans the components
 * and settles priorities for that one value. Nothing is cached, so each call asks the elements for
 * their current sizes again.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInterfaces.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

using Selector = float (*)(const LayoutSizes&, RectAxis);

float Min(const LayoutSizes& s, RectAxis axis)
{
    return axis == RectAxis::Horizontal ? s.minWidth : s.minHeight;
}

float Preferred(const LayoutSizes& s, RectAxis axis)
{
    return axis == RectAxis::Horizontal ? s.preferredWidth : s.preferredHeight;
}

float Flexible(const LayoutSizes& s, RectAxis axis)
{
    return axis == RectAxis::Horizontal ? s.flexibleWidth : s.flexibleHeight;
}

// The highest priority wins; among equals the largest value; negative values are unset.
float Property(const RectTransform& rect, RectAxis axis, Selector select)
{
    float value = 0.0f;
    // Starts below every possible priority, so the first element with a set value is taken, even
    // at a negative priority.
    int best = INT_MIN;
    for (const auto& owned : rect.gameObject().Components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(owned.get());
        if (!element || !owned->enabled() || owned->IsMarkedForDestroy())
            continue;
        const int priority = element->layoutPriority();
        if (priority < best)
            continue;
        const float v = select(element->layoutSizes(), axis);
        // Must come before `best` is raised: an unset value then leaves lower priorities in force.
        // A text preferring 120 at priority 0 beside a LayoutElement at priority 1 gives 80 if the
        // latter says 80, but 120 if it says -1. A value of 0 counts as set and wins.
        if (v < 0.0f)
            continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else {
            value = std::max(value, v);
        }
    }
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis)
{
    return Property(rect, axis, Min);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis)
{
    // Min and preferred are searched separately and may come from different components, so a min
    // of 100 on one lifts a preferred 60 on another to 100.
    return std::max(Property(rect, axis, Min), Property(rect, axis, Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis)
{
    return Property(rect, axis, Flexible);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect)
{
    // One enabled element with the flag is enough; priority plays no part here.
    for (const auto& owned : rect.gameObject().Components())
        if (const auto* e = dynamic_cast<const LayoutElement*>(owned.get()); e && e->enabled() && e->ignoreLayout)
            return true;
    return false;
}

} // namespace engine
