/*
 * Maps each anchor or pivot preset to points in the unit square, where (0, 0) is bottom left and
 * (1, 1) top right, and back again. Both directions go through AnchorsOf and PivotOf, so setting a
 * preset and reading it back cannot disagree on the numbers.
 */
#include "ui/widgets/RectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace {

// The order presets are read back in: the nine points, then the stretches.
constexpr AnchorPresets READ_ORDER[] = {
    AnchorPresets::TopLeft,         AnchorPresets::TopCenter,         AnchorPresets::TopRight,
    AnchorPresets::MiddleLeft,      AnchorPresets::MiddleCenter,      AnchorPresets::MiddleRight,
    AnchorPresets::BottomLeft,      AnchorPresets::BottomCenter,      AnchorPresets::BottomRight,
    AnchorPresets::HorStretchTop,   AnchorPresets::HorStretchMiddle,  AnchorPresets::HorStretchBottom,
    AnchorPresets::VertStretchLeft, AnchorPresets::VertStretchCenter, AnchorPresets::VertStretchRight,
    AnchorPresets::StretchAll,
};

// No two pivots share a point, so the order here does not affect what is read back.
constexpr PivotPresets PIVOTS[] = {
    PivotPresets::TopLeft,    PivotPresets::TopCenter,    PivotPresets::TopRight,
    PivotPresets::MiddleLeft, PivotPresets::MiddleCenter, PivotPresets::MiddleRight,
    PivotPresets::BottomLeft, PivotPresets::BottomCenter, PivotPresets::BottomRight,
};

} // namespace

// The two outputs are written only when the result is true; a caller must test it before using
// them.
bool RectTransformExtensions::AnchorsOf(AnchorPresets preset, engine::Vector2& anchorMin, engine::Vector2& anchorMax)
{
    auto both = [&](engine::Vector2 min, engine::Vector2 max) {
        anchorMin = min;
        anchorMax = max;
        return true;
    };
    switch (preset) {
    case AnchorPresets::TopLeft:
        return both(vTopLeft, vTopLeft);
    case AnchorPresets::TopCenter:
        return both(vTopCenter, vTopCenter);
    case AnchorPresets::TopRight:
        return both(vTopRight, vTopRight);
    case AnchorPresets::MiddleLeft:
        return both(vMidLeft, vMidLeft);
    case AnchorPresets::MiddleCenter:
        return both(vMidCenter, vMidCenter);
    case AnchorPresets::MiddleRight:
        return both(vMidRight, vMidRight);
    case AnchorPresets::BottomLeft:
        return both(vBottomLeft, vBottomLeft);
    case AnchorPresets::BottomCenter:
        return both(vBottomCenter, vBottomCenter);
    case AnchorPresets::BottomRight:
        return both(vBottomRight, vBottomRight);
    // Leaves both outputs untouched, which is how SetAnchor comes to move the rect and keep its
    // anchors.
    case AnchorPresets::BottomStretch:
        return false;
    // A vertical stretch shares x and runs y from 0 to 1: here min is (0, 0) and max is (0, 1).
    case AnchorPresets::VertStretchLeft:
        return both(vBottomLeft, vTopLeft);
    case AnchorPresets::VertStretchRight:
        return both(vBottomRight, vTopRight);
    case AnchorPresets::VertStretchCenter:
        return both(vBottomCenter, vTopCenter);
    // A horizontal stretch shares y and runs x from 0 to 1: here min is (0, 1) and max is (1, 1).
    case AnchorPresets::HorStretchTop:
        return both(vTopLeft, vTopRight);
    case AnchorPresets::HorStretchMiddle:
        return both(vMidLeft, vMidRight);
    case AnchorPresets::HorStretchBottom:
        return both(vBottomLeft, vBottomRight);
    case AnchorPresets::StretchAll:
        return both(vBottomLeft, vTopRight);
    }
    // Reached only by a number outside the enum, such as one cast from an integer.
    return false;
}

engine::Vector2 RectTransformExtensions::PivotOf(PivotPresets preset)
{
    switch (preset) {
    case PivotPresets::TopLeft:
        return vTopLeft;
    case PivotPresets::TopCenter:
        return vTopCenter;
    case PivotPresets::TopRight:
        return vTopRight;
    case PivotPresets::MiddleLeft:
        return vMidLeft;
    case PivotPresets::MiddleCenter:
        return vMidCenter;
    case PivotPresets::MiddleRight:
        return vMidRight;
    case PivotPresets::BottomLeft:
        return vBottomLeft;
    case PivotPresets::BottomCenter:
        return vBottomCenter;
    case PivotPresets::BottomRight:
        return vBottomRight;
    }
    // A value outside the enum falls back to the centre, so unlike AnchorsOf this has no failure
    // to report.
    return vMidCenter;
}

void RectTransformExtensions::SetAnchor(engine::RectTransform& rect, AnchorPresets allign, int offsetX, int offsetY)
{
    engine::Vector2 min, max;
    // Without anchors of its own a preset skips this block, but the offset below is still applied.
    if (AnchorsOf(allign, min, max)) {
        rect.anchorMin = min;
        rect.anchorMax = max;
    }
    // Placed after the anchors so that the rect has measured itself from the new ones: a local
    // position written next (a restored layout) is then taken as it is.
    rect.SetAnchoredPosition({float(offsetX), float(offsetY)});
}

void RectTransformExtensions::SetPivot(engine::RectTransform& rect, PivotPresets preset)
{
    rect.pivot = PivotOf(preset);
}

AnchorPresets RectTransformExtensions::GetAnchorPresets(const engine::RectTransform& rect)
{
    for (AnchorPresets preset : READ_ORDER) {
        engine::Vector2 min, max;
        // AnchorsOf comes first in the test so that min and max are filled before they are
        // compared.
        if (AnchorsOf(preset, min, max) && rect.anchorMin == min && rect.anchorMax == max)
            return preset;
    }
    // This answer looks the same as a true match: a rect anchored at (0.25, 0.25) also reads as
    // MiddleCenter, and setting that preset again would move its anchors to (0.5, 0.5).
    return AnchorPresets::MiddleCenter;
}

PivotPresets RectTransformExtensions::GetPivotPresets(const engine::RectTransform& rect)
{
    for (PivotPresets preset : PIVOTS)
        if (rect.pivot == PivotOf(preset))
            return preset;
    // As with the anchors, a custom pivot such as (0.3, 0.7) cannot be told from a centred one.
    return PivotPresets::MiddleCenter;
}
