#pragma once
// Sine easing between two values by a progress of 0 to 1 (the sideways motion of a lane change).

class EaseMath
{
public:
    static constexpr float HALF_PI = 1.5707964f;

    // start + (end - start) * sin(value * pi / 2)
    static float EaseOutSine(float start, float end, float value);
    // start + (end - start) * (1 - cos(value * pi / 2))
    static float EaseInSine(float start, float end, float value);
};
