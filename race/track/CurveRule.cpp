#include "race/track/CurveRule.h"

#include "engine/assets/Archive.h"

#include <cmath>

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
        const CurveInfo& info = curveInfos[i];
        const std::string where = "curveInfos[" + std::to_string(i) + "]";
        if (engine::EnumName(info.curveDirection).empty())
            return where + ".curveDirection " + std::to_string(int(info.curveDirection)) + " names no direction";
        if (!std::isfinite(info.enterCurveTime) || !std::isfinite(info.maxCurveValue) || std::isnan(info.curveFadeTime))
            return where + " has a value that is not a number";
        if (i > 0 && info.enterCurveTime < curveInfos[i - 1].enterCurveTime)
            return where + ".enterCurveTime " + std::to_string(info.enterCurveTime) + " comes before the record above";
    }
    return {};
}
