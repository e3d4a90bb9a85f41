/*
 * Ties the curve records to their archive keys and checks that start times never decrease, the
 * order the road generator's search for the current bend relies on.
 */
#include "race/track/CurveRule.h"

#include "engine/assets/Archive.h"

void CurveInfo::Fields(engine::Archive& a)
{
    a("enterCurveTime", enterCurveTime);
    a("maxCurveValue", maxCurveValue);
    a("curveFadeTime", curveFadeTime);
    a("curveDirection", curveDirection);
}

void CurveRule::Fields(engine::Archive& a)
{
    a("curveInfos", curveInfos);
}

std::string CurveRule::Problem() const
{
    for (std::size_t i = 0; i < curveInfos.size(); ++i) {
        // Equal times pass: with 5, 5, 9 the backward search finds the second 5 first.
        if (i > 0 && curveInfos[i].enterCurveTime < curveInfos[i - 1].enterCurveTime)
            return "curveInfos[" + std::to_string(i) + "].enterCurveTime " +
                   std::to_string(curveInfos[i].enterCurveTime) + " comes before the record above it";
    }
    return {};
}
