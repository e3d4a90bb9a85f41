/*
 * Draws random values from a range and maps the range types to "min" and "max" archive entries.
 */
#include "core/config/MinMax.h"

#include "engine/assets/Archive.h"
#include "engine/core/Random.h"

float MinMaxFloat::GetRandomValue() const
{
    // Equal ends return without a draw, leaving the generator's sequence untouched.
    return min == max ? min : engine::Random::Range(min, max);
}

void MinMaxFloat::Fields(engine::Archive& a)
{
    a("min", min);
    a("max", max);
}

void MinMaxColor::Fields(engine::Archive& a)
{
    a("min", min);
    a("max", max);
}

void MinMaxVector3::Fields(engine::Archive& a)
{
    a("min", min);
    a("max", max);
}
