#pragma once
// The asset of effect durations and templates that the race manager holds. Minimal for now.

namespace engine {
class Archive;
}

class EffectConfig
{
public:
    void Fields(engine::Archive&) {}
};
