#pragma once
// The tracker of the goal of sending traffic cars flying: `target` cars within one window of
// `duration` seconds of game time. Once met, the goal stays met for the race.

struct HitFlyTaskTrack
{
    float firstHitTime = 0.0f; // start of the open window; 0 while none is open
    float duration = 0.0f;
    int count = 0;
    int target = 0;
    bool completed = false;

    HitFlyTaskTrack() = default;
    HitFlyTaskTrack(float duration, int target) : duration(duration), target(target) {}

    // A car sent flying at game time `now`. The hit that opens a window is not checked against the
    // target, and a hit after the window has run out only closes it.
    void OnHitFly(float now)
    {
        if (firstHitTime == 0.0f) {
            firstHitTime = now;
            count = 1;
        } else if (now - firstHitTime > duration) {
            firstHitTime = 0.0f;
            count = 0;
        } else {
            ++count;
            if (count >= target)
                completed = true;
        }
    }
};
