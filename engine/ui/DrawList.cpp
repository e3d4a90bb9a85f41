/*
 * Intersects clip rects and empties the draw list between uses.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

namespace engine {

ClipRect ClipRect::Intersect(const ClipRect& other) const
{
    if (!enabled)
        return other;
    if (!other.enabled)
        return *this;
    ClipRect r;
    r.enabled = true;
    // Clips that do not meet give crossed edges: 0 to 10 with 20 to 30 becomes 20 to 10, which
    // IsEmpty reports as empty.
    r.xMin = std::max(xMin, other.xMin);
    r.yMin = std::max(yMin, other.yMin);
    r.xMax = std::min(xMax, other.xMax);
    r.yMax = std::min(yMax, other.yMax);
    return r;
}

void DrawList::Clear()
{
    vertices.clear();
    indices.clear();
    batches.clear();
    items.clear();
}

} // namespace engine
