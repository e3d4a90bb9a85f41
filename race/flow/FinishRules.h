#pragma once
// The win and loss rules of the level modes, the extra tasks and the continue offer, as pure
// functions over the level, what the player car has done and the race's running counters, so that
// the race manager only applies their answers.

#include "core/config/LevelData.h"

#include <string>
#include <vector>

enum class GameState;

// What the race has measured by this frame.
struct RaceMeasures
{
    float distance = 0.0f;
    float runTime = 0.0f;
    float deltaTime = 0.0f; // scaled time of this frame
    float speed = 0.0f;
    int place = 0;
    int overtake = 0;
    int reachedCheckpoint = 0;
    int continuePassCheckpoint = 0;
    float specialCount = 0.0f;
    float point = 0.0f;
    int crash = 0;
    int noCrash = 0;
    int combo = 0;
    float comboDuration = 0.0f;
    bool hitFlyTaskCompleted = false; // the first hit-fly task exists and is completed
    int dataId = 0;
};

// What the rules keep from one frame to the next.
struct FinishCounters
{
    int lastPassSegment = -1;
    float keepSpeedTime = 0.0f;
    bool keepSpeedSuccess = false;
};

enum class FinishOutcome
{
    None,
    Win,
    Lose,
    TimeOut
};

struct PassedSegment
{
    int index = 0;
    int time = 0; // seconds given back
};

struct FinishCheck
{
    FinishOutcome outcome = FinishOutcome::None;
    std::vector<PassedSegment> passedSegments; // in order, before the outcome
    bool recordEndlessDistance = false;        // an endless run ends: keep its distance
};

// One frame of the finish check: the rule of the level's mode, then the time limit. Updates the
// counters; the time of each passed section is taken off the clock before the limit is tested.
FinishCheck CheckFinish(const Level& level, const RaceMeasures& measures, FinishCounters& counters);

// Whether one extra task is met at the end of the race.
bool ExtraTaskMet(const LevelTask& task, const Level& level, const RaceMeasures& measures);

// Why the level cannot be raced, or empty when it can.
std::string LevelProblem(const Level& level);

enum class RebirthChoice
{
    Offer,  // show the continue offer and wait
    Lose,   // kill the car and end the race as lost
    Ignore, // an offer is open already, or the race is over
};

// A time-out or a fatal crash in `state`: an offer needs the race in play, a video ready and this
// kind of continue still allowed.
RebirthChoice DecideRebirth(GameState state, bool videoReady, bool continueAllowed);
