#pragma once
// The race runner's trace: one JSON line per second of race time with the clock, the player car's
// z, lane, speed and state, the live cars and items, and the score.

#include "race/cars/CarState.h"

#include <fstream>
#include <string>

struct RaceTraceLine
{
    float clock = 0.0f; // the race manager's clock
    float z = 0.0f;
    int lane = 0;
    float speed = 0.0f;
    CarState state = CarState::Normal;
    int cars = 0;
    int items = 0;
    float score = 0.0f;
};

class RaceTrace
{
public:
    // Creates or truncates the file; false with `error` naming it when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return _file.is_open(); }
    void Write(const RaceTraceLine& line);
    // Flushes and closes; false with `error` when the file could not be written in full.
    bool Close(std::string& error);

private:
    std::ofstream _file;
    std::string _path;
};
