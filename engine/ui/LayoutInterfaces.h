#pragma once
// What the UI phase asks of layout components. Before placing rects it asks every layout element,
// children before parents, to work out its sizes (a layout group from its children, a text from its
// string); then, parents before children, every layout controller sets rects: a self controller (a
// content size fitter) its own size before its rect is placed, a group its children's rects after.

#include "engine/ui/Rect.h"

namespace engine {

struct LayoutSizes
{
    float minWidth = 0, preferredWidth = 0, flexibleWidth = -1;
    float minHeight = 0, preferredHeight = 0, flexibleHeight = -1;
};

class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    // Children have already calculated theirs.
    virtual void CalculateLayoutInput() {}
    virtual LayoutSizes layoutSizes() const = 0;
    // Among several elements on one object, the highest priority's positive values win.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    // True for a controller of its own rect (runs before the rect is placed).
    virtual bool controlsSelf() const { return false; }
    virtual void SetLayout() = 0;
};

} // namespace engine
