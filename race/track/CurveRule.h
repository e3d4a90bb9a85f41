#pragma once
// The bends of a level's road over race time: each record eases the bend of one axis to its size.

#include "engine/assets/EnumNames.h"

#include <string>
#include <vector>

namespace engine {
class Archive;
}

// The absolute value names the axis: 1 horizontal, 2 vertical.
enum class CurveDirection
{
    Left = -1,
    Right = 1,
    Up = 2,
    Down = -2
};

template <> struct engine::EnumNames<CurveDirection>
{
    static constexpr std::pair<CurveDirection, std::string_view> values[] = {{CurveDirection::Left, "Left"},
                                                                             {CurveDirection::Right, "Right"},
                                                                             {CurveDirection::Up, "Up"},
                                                                             {CurveDirection::Down, "Down"}};
};

struct CurveInfo
{
    float enterCurveTime = 20.0f; // seconds of the curve clock at which this bend begins
    float maxCurveValue = 0.0f;   // size of the bend
    float curveFadeTime = 10.0f;  // seconds to ease into it; 0 or less is at once
    CurveDirection curveDirection = CurveDirection::Right;

    bool IsHorizontal() const
    {
        return curveDirection == CurveDirection::Left || curveDirection == CurveDirection::Right;
    }
    // The bend this record eases to, signed by its direction.
    float Target() const { return int(curveDirection) > 0 ? maxCurveValue : -maxCurveValue; }

    void Fields(engine::Archive& a);
};

class CurveRule
{
public:
    std::vector<CurveInfo> curveInfos; // in order of enterCurveTime

    // What makes the rule unusable; empty when it is fine.
    std::string Problem() const;

    void Fields(engine::Archive& a);
};
