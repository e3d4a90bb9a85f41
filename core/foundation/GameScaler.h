#pragma once
// How a screen's canvas scales: by height on 4:3 screens, by width on every other shape.

class GameScaler
{
public:
    // The canvas scaler's width-or-height match: 1 when height / width x 100, truncated, is 133;
    // otherwise 0 (also for a screen without size).
    static float MatchFor(int screenWidth, int screenHeight);
};
