#pragma once
// The asset of effect durations and templates that the race manager holds. Minimal for now: how
// long a car's lane-change effect stays on.

namespace engine {
class Archive;
}

class EffectConfig
{
public:
    float turnLaneDuration = 2.0f;

    void Fields(engine::Archive& a);
};
