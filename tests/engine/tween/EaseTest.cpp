/*
 * Checks each easing curve against a table of values worked out by hand. Every test walks the same
 * table, so a curve added there is covered for its ends, its middle, its continuity and its
 * handling of input outside 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Ease;
using engine::EaseType;

namespace {

struct EaseRow
{
    const char* name;
    EaseType type;
    double atHalf; // closed form of the curve at t = 0.5
};

// Sine of 45 degrees, the value of a sine ease half way.
const double ROOT2_2 = std::sqrt(2.0) / 2.0;
// Height of the unit circle at 0.5: sqrt(1 - 0.25).
const double ROOT3_2 = std::sqrt(3.0) / 2.0;
// The in curve is (BACK + 1) * t^3 - BACK * t^2. At 0.5 that is about 0.3377 - 0.4254 = -0.0877,
// and the out curve mirrors it to 1.0877.
const double BACK = 1.70158;

// An out curve is its in curve turned around, so their middles add up to 1, as 0.125 and 0.875 do
// for cubic. The in-out curves join two halves at 0.5.
const EaseRow EASES[] = {
    {"Linear", EaseType::Linear, 0.5},
    {"InSine", EaseType::InSine, 1.0 - ROOT2_2},
    {"OutSine", EaseType::OutSine, ROOT2_2},
    {"InOutSine", EaseType::InOutSine, 0.5},
    {"InQuad", EaseType::InQuad, 0.25},
    {"OutQuad", EaseType::OutQuad, 0.75},
    {"InOutQuad", EaseType::InOutQuad, 0.5},
    {"InCubic", EaseType::InCubic, 0.125},
    {"OutCubic", EaseType::OutCubic, 0.875},
    {"InOutCubic", EaseType::InOutCubic, 0.5},
    {"InQuart", EaseType::InQuart, 0.0625},
    {"OutQuart", EaseType::OutQuart, 0.9375},
    {"InOutQuart", EaseType::InOutQuart, 0.5},
    {"InQuint", EaseType::InQuint, 0.03125},
    {"OutQuint", EaseType::OutQuint, 0.96875},
    {"InOutQuint", EaseType::InOutQuint, 0.5},
    {"InExpo", EaseType::InExpo, 1.0 / 32.0},
    {"OutExpo", EaseType::OutExpo, 1.0 - 1.0 / 32.0},
    {"InOutExpo", EaseType::InOutExpo, 0.5},
    {"InCirc", EaseType::InCirc, 1.0 - ROOT3_2},
    {"OutCirc", EaseType::OutCirc, ROOT3_2},
    {"InOutCirc", EaseType::InOutCirc, 0.5},
    // The back curves dip below 0 (overshoot past 1) by the same amount.
    {"InBack", EaseType::InBack, (BACK + 1.0) / 8.0 - BACK / 4.0},
    {"OutBack", EaseType::OutBack, 1.0 - (BACK + 1.0) / 8.0 + BACK / 4.0},
    {"InOutBack", EaseType::InOutBack, 0.5},
    // 2^-5 times sin(pi / 6) below 0, and above 1 for the out curve.
    {"InElastic", EaseType::InElastic, -1.0 / 64.0},
    {"OutElastic", EaseType::OutElastic, 1.0 + 1.0 / 64.0},
    {"InOutElastic", EaseType::InOutElastic, 0.5},
    // Half-way lies on the second hop: 1/64 above 0.75.
    {"InBounce", EaseType::InBounce, 1.0 - 0.765625},
    {"OutBounce", EaseType::OutBounce, 0.765625},
    {"InOutBounce", EaseType::InOutBounce, 0.5},
};

} // namespace

// The ends are compared exactly, since a tween must land on its end value without a remainder.
TEST(Ease, EndsAndMiddleOfEveryCurve)
{
    for (const EaseRow& row : EASES) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Ease::Evaluate(row.type, 0.0f), 0.0f);
        EXPECT_EQ(Ease::Evaluate(row.type, 1.0f), 1.0f);
        EXPECT_NEAR(Ease::Evaluate(row.type, 0.5f), row.atHalf, 1e-6);
    }
}

TEST(Ease, CurvesAreContinuousNearTheirEnds)
{
    // A jump at either end would show as a snap at the start or finish of every tween.
    for (const EaseRow& row : EASES) {
        SCOPED_TRACE(row.name);
        // The tolerance has to admit the steepest curves: the circular out curve at 1e-6 is
        // already about sqrt(2e-6) = 0.0014.
        EXPECT_NEAR(Ease::Evaluate(row.type, 1e-6f), 0.0, 2e-3);
        EXPECT_NEAR(Ease::Evaluate(row.type, 1.0f - 1e-6f), 1.0, 2e-3);
    }
}

TEST(Ease, InputOutsideTheUnitRangeIsClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const EaseRow& row : EASES) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Ease::Evaluate(row.type, -0.5f), 0.0f);
        EXPECT_EQ(Ease::Evaluate(row.type, 2.0f), 1.0f);
        // NaN fails every ordered comparison, so a plain min/max clamp can let it through; the
        // curves must give 0 for it.
        EXPECT_EQ(Ease::Evaluate(row.type, nan), 0.0f);
    }
}
