/*
 * Resizes the object's own rect to its minimum or preferred layout size, each axis by its own
 * mode.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Fields(Archive& a)
{
    a("horizontalFit", horizontalFit);
    a("verticalFit", verticalFit);
}

void ContentSizeFitter::SetLayout()
{
    auto* rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    // Width goes first, so the height is measured after the fitted width has been set.
    Fit(*rect, RectAxis::Horizontal, horizontalFit);
    Fit(*rect, RectAxis::Vertical, verticalFit);
}

void ContentSizeFitter::Fit(RectTransform& rect, RectAxis axis, FitMode mode) const
{
    // Unconstrained leaves the axis at whatever size it already has.
    if (mode == FitMode::Unconstrained)
        return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis, size);
}

} // namespace engine
