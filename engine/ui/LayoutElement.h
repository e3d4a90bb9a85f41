#pragma once
// Sizes a designer sets on one object for its parent's layout group, over what its other layout
// elements work out (a negative value leaves that size to them), or leaves the object out of the
// group's layout altogether.

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement
{
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;

    LayoutElement() { _wantsCallbacks = false; }
    void Fields(Archive& a) override;

    LayoutSizes layoutSizes() const override;
    int layoutPriority() const override { return priority; }
};

} // namespace engine
