#pragma once
// The layout sizes of an object as its parent's group sees them: the layout elements on the object
// (a group, a text, a LayoutElement) combined by priority, so that a LayoutElement can override what
// a group or text works out. An object without any has sizes of 0.

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility
{
public:
    static float GetMinSize(const RectTransform& rect, RectAxis axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
    // True when an enabled LayoutElement on the object asks its parent's group to leave it out.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
