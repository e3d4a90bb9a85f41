/*
 * Maps progress to eased progress without keeping any state. Ease::Evaluate settles both ends
 * itself and hands the times between them to a switch that picks the curve. Out and InOut build
 * the other forms of a curve from its ease-in shape, while sine and bounce have some forms written
 * out directly.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double BACK = 1.70158;             // overshoot of the back curves (about 10 %)
constexpr double BACK_IN_OUT = BACK * 1.525; // the same overshoot for each half of the in-out curve
constexpr double ELASTIC = 2.0 * PI / 3.0;   // angular step of the elastic wobble (period 0.3)
// The period is 0.45 of the half curve; InOut runs each half at double speed, so it is 0.225 of
// the whole tween.
constexpr double ELASTIC_IN_OUT = 2.0 * PI / 4.5;

double OutBounce(double t)
{
    // Four parabolic hops of falling height.
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1.0 / d)
        return n * t * t;
    // Each later hop moves t to the hop's middle before squaring, and the added constant is its
    // lowest point. As n is d squared, neighbouring hops meet at 1: at t = 1/d this one gives 0.25
    // + 0.75.
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Mirrors an ease-in curve into its ease-out and ease-in-out forms.
double Out(double (*in)(double), double t)
{
    return 1.0 - in(1.0 - t);
}
double InOut(double (*in)(double), double t)
{
    // The first half is the curve at half size, the second its point mirror, and they meet at 0.5.
    // With InQuad, 0.25 gives 0.5² / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0;
}

double InSine(double t)
{
    return 1.0 - std::cos(t * PI / 2.0);
}
double InQuad(double t)
{
    return t * t;
}
double InCubic(double t)
{
    return t * t * t;
}
double InQuart(double t)
{
    return t * t * t * t;
}
double InQuint(double t)
{
    return t * t * t * t * t;
}
double InExpo(double t)
{
    // At 0 this is 2^-10, about 0.001, not 0; Ease::Evaluate hides the step by returning 0 there
    // itself.
    return std::exp2(10.0 * t - 10.0);
}
double InCirc(double t)
{
    // Needs t within 0 to 1, or the root would be of a negative number; the mirrored arguments
    // stay in that range too.
    return 1.0 - std::sqrt(1.0 - t * t);
}
double InBack(double t)
{
    // The factors differ by 1, so the curve ends on 1. It dips below 0 on the way: at 0.5 it gives
    // about -0.088.
    return (BACK + 1.0) * t * t * t - BACK * t * t;
}
double InBackInOut(double t)
{
    // Dips to about -0.2, which InOut halves to the -0.1 of the plain back curve.
    return (BACK_IN_OUT + 1.0) * t * t * t - BACK_IN_OUT * t * t;
}
double InElastic(double t)
{
    // The shift of 10.75 puts the sine at -1 when t is 1, so the curve ends on 1. The in-out form
    // uses 11.125 for the same reason with its longer period.
    return -std::exp2(10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * ELASTIC);
}
double InElasticInOut(double t)
{
    return -std::exp2(10.0 * t - 10.0) * std::sin((10.0 * t - 11.125) * ELASTIC_IN_OUT);
}
double InBounce(double t)
{
    return 1.0 - OutBounce(1.0 - t);
}

double Evaluate(EaseType type, double t)
{
    switch (type) {
    case EaseType::Linear:
        return t;
    case EaseType::InSine:
        return InSine(t);
    case EaseType::OutSine:
        // Equal to Out(InSine, t), since 1 - (1 - cos((1 - t) * PI / 2)) is this sine.
        return std::sin(t * PI / 2.0);
    case EaseType::InOutSine:
        return (1.0 - std::cos(t * PI)) / 2.0;
    case EaseType::InQuad:
        return InQuad(t);
    case EaseType::OutQuad:
        return Out(InQuad, t);
    case EaseType::InOutQuad:
        return InOut(InQuad, t);
    case EaseType::InCubic:
        return InCubic(t);
    case EaseType::OutCubic:
        return Out(InCubic, t);
    case EaseType::InOutCubic:
        return InOut(InCubic, t);
    case EaseType::InQuart:
        return InQuart(t);
    case EaseType::OutQuart:
        return Out(InQuart, t);
    case EaseType::InOutQuart:
        return InOut(InQuart, t);
    case EaseType::InQuint:
        return InQuint(t);
    case EaseType::OutQuint:
        return Out(InQuint, t);
    case EaseType::InOutQuint:
        return InOut(InQuint, t);
    case EaseType::InExpo:
        return InExpo(t);
    case EaseType::OutExpo:
        return Out(InExpo, t);
    case EaseType::InOutExpo:
        return InOut(InExpo, t);
    case EaseType::InCirc:
        return InCirc(t);
    case EaseType::OutCirc:
        return Out(InCirc, t);
    case EaseType::InOutCirc:
        return InOut(InCirc, t);
    case EaseType::InBack:
        return InBack(t);
    case EaseType::OutBack:
        return Out(InBack, t);
    case EaseType::InOutBack:
        return InOut(InBackInOut, t);
    case EaseType::InElastic:
        return InElastic(t);
    case EaseType::OutElastic:
        return Out(InElastic, t);
    case EaseType::InOutElastic:
        return InOut(InElasticInOut, t);
    case EaseType::InBounce:
        return InBounce(t);
    case EaseType::OutBounce:
        return OutBounce(t);
    case EaseType::InOutBounce:
        return InOut(InBounce, t);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

} // namespace

float Ease::Evaluate(EaseType type, float t)
{
    // The ends are exact so that a finished tween sits exactly on its end value.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // The qualified name is needed: inside Ease a bare Evaluate would find this member.
    return float(engine::Evaluate(type, double(t)));
}

} // namespace engine
