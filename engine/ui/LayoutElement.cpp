/*
 * Passes a designer's size settings between the archive, the object and the layout pass without
 * computing anything, so a size left at -1 stays negative and LayoutUtility skips it as unset.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Fields(Archive& a)
{
    a("ignoreLayout", ignoreLayout);
    a("minWidth", minWidth);
    a("minHeight", minHeight);
    a("preferredWidth", preferredWidth);
    a("preferredHeight", preferredHeight);
    a("flexibleWidth", flexibleWidth);
    a("flexibleHeight", flexibleHeight);
    a("layoutPriority", priority);
}

LayoutSizes LayoutElement::layoutSizes() const
{
    // The order is that of LayoutSizes: min, preferred, flexible for the width, then the same for
    // the height.
    return {minWidth, preferredWidth, flexibleWidth, minHeight, preferredHeight, flexibleHeight};
}

} // namespace engine
