/*
 * Supplies shared compile-time numbers and tag strings; nothing here changes at run time.
 */
#pragma once
// Road geometry and the tags of the cars.

class GameConstants
{
public:
    static constexpr float TrackWidth = 3.5f;
    // The two turn bounds are not symmetric about zero, so neither can be had by negating the
    // other.
    static constexpr float TurnRightBound = 3.66f;
    static constexpr float TurnLeftBound = -6.86f;
    static constexpr float TrackLength = 150.0f;
    static constexpr const char* PlayerCarTag = "Player";
    static constexpr const char* OtherCarTag = "Car";
    static constexpr const char* RaceCarTag = "Race";
    static constexpr const char* GhostCarTag = "Ghost";
    static constexpr float SecondsPerFrame = 1.0f / 30.0f;
};
