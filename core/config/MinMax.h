#pragma once
// Value pairs of designer data: a float, colour or vector range.

#include "engine/core/Math.h"

namespace engine {
class Archive;
}

struct MinMaxFloat
{
    float min = 0;
    float max = 0;

    // Uniform in [min, max], both ends possible (the runtime's seeded generator).
    float GetRandomValue() const;
    float GetValueFromRatio(float ratio) const { return engine::Mathf::Lerp(min, max, ratio); }
    void Fields(engine::Archive& a);
};

struct MinMaxColor
{
    engine::Color min;
    engine::Color max;

    engine::Color GetValueFromRatio(float ratio) const { return engine::Color::Lerp(min, max, ratio); }
    void Fields(engine::Archive& a);
};

struct MinMaxVector3
{
    engine::Vector3 min;
    engine::Vector3 max;

    engine::Vector3 GetValueFromRatio(float ratio) const { return engine::Vector3::Lerp(min, max, ratio); }
    void Fields(engine::Archive& a);
};
