#pragma once
// Keyboard controls of a test race scene: N nitro (and 15 on the gauge), S a spin without its
// cool-down, C a traffic group ahead, P a small sprint, B skips the intro.

#include "engine/core/Component.h"

class TestController : public engine::Component
{
public:
    static constexpr int NITRO_GAIN = 15;

    float duration = 1.0f;
    float spawnOffset = 60.0f;

    void Fields(engine::Archive& a) override;

protected:
    void Update() override;

private:
    float _runTime = 0.0f;
    int _turnCount = 0;
};
