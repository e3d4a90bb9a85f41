#pragma once
// The tracker of the goal of sending traffic cars flying within a time.

struct HitFlyTaskTrack
{
    float firstHitTime = 0.0f;
    float duration = 0.0f;
    int count = 0;
    int target = 0;
    bool completed = false;
};
