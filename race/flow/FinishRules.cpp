/*
 * Decides from plain numbers whether a frame ends the race, whether an extra task counts and what
 * a time-out or fatal crash leads to. CheckFinish asks ModeRule first and tests the time limit
 * only when that gives no result, so a goal met in the very frame the time runs out still counts.
 * What must last between frames lives in the caller's FinishCounters, which have to be kept
 * through one race and start fresh for the next.
 */
#include "race/flow/FinishRules.h"

#include "race/flow/GameManager.h"

#include "engine/assets/EnumNames.h"

namespace {

bool Reached(const Level& level, const RaceMeasures& m)
{
    return m.distance >= float(level.distance);
}

// The mode's own rule; None when it has not ended the race this frame.
FinishOutcome ModeRule(const Level& level, const RaceMeasures& m, FinishCounters& c, FinishCheck& check)
{
    const float target = float(level.targetValue);
    auto winIf = [](bool won) { return won ? FinishOutcome::Win : FinishOutcome::None; };
    switch (level.model) {
    case LevelModel::Distance:
        return winIf(Reached(level, m));
    case LevelModel::Time:
        return winIf(Reached(level, m) && m.runTime <= float(level.time));
    case LevelModel::Race:
        // The place counts only once the distance is done: with a target of 3, third place wins
        // and fourth loses.
        if (!Reached(level, m))
            return FinishOutcome::None;
        return m.place <= level.targetValue ? FinishOutcome::Win : FinishOutcome::Lose;
    case LevelModel::Overtake:
        return winIf(m.overtake >= level.targetValue);
    case LevelModel::Checkpoint:
        return winIf(m.reachedCheckpoint >= level.targetValue);
    case LevelModel::Special:
        return winIf(m.specialCount >= target);
    case LevelModel::Point:
        return winIf(m.point >= target);
    case LevelModel::Crash:
        return winIf(m.crash >= level.targetValue);
    // These modes have no goal of their own here, so within CheckFinish only the time limit can
    // end them.
    case LevelModel::PerfectOvertake:
    case LevelModel::UseNitro:
    case LevelModel::UseCar:
    case LevelModel::NoCrash:
        return FinishOutcome::None;
    // Lengths add up to end distances: 100 and 200 end at 100 and 300. At distance 120 section 0
    // is reported, and lastPassSegment keeps it from being reported again. One long frame can pass
    // several sections; reaching the last end wins at once and is not reported as passed.
    case LevelModel::Segment: {
        int sum = 0;
        const int last = int(level.levelSegments.size()) - 1;
        for (int i = 0; i <= last; ++i) {
            sum += level.levelSegments[std::size_t(i)].length;
            if (m.distance < float(sum) || i <= c.lastPassSegment)
                continue;
            if (i == last)
                return FinishOutcome::Win;
            c.lastPassSegment = i;
            check.passedSegments.push_back({i, level.levelSegments[std::size_t(i)].time});
        }
        return FinishOutcome::None;
    }
    case LevelModel::EndlessMode:
        // Outlasting the time is the win in this mode; returning it here keeps the limit test in
        // CheckFinish from calling it a time-out.
        if (m.runTime <= float(level.time))
            return FinishOutcome::None;
        check.recordEndlessDistance = true;
        return FinishOutcome::Win;
    case LevelModel::Combo:
        return winIf(m.combo >= level.targetValue && m.comboDuration <= float(level.extraTargetValue));
    case LevelModel::HitFlyAway:
        return winIf(m.hitFlyTaskCompleted);
    case LevelModel::KeepSpeed:
        // The time must be unbroken, as one frame below the target restarts the count, but success
        // once earned stays. With an extra value of 5, holding the speed for 5 seconds and slowing
        // down afterwards still wins at the finish.
        if (m.speed >= target) {
            c.keepSpeedTime += m.deltaTime;
            if (c.keepSpeedTime >= float(level.extraTargetValue))
                c.keepSpeedSuccess = true;
        } else {
            c.keepSpeedTime = 0.0f;
        }
        if (!Reached(level, m))
            return FinishOutcome::None;
        return c.keepSpeedSuccess ? FinishOutcome::Win : FinishOutcome::Lose;
    case LevelModel::ContinuePassCheckPoint:
        return winIf(m.continuePassCheckpoint >= level.targetValue);
    }
    return FinishOutcome::None;
}

} // namespace

FinishCheck CheckFinish(const Level& level, const RaceMeasures& measures, FinishCounters& counters)
{
    FinishCheck check;
    check.outcome = ModeRule(level, measures, counters, check);
    if (check.outcome != FinishOutcome::None)
        return check;
    // Sections passed in this frame give their time back at once: at 62 seconds with a limit of
    // 60, a section worth 10 leaves 52 and no time-out. Only this local copy is lowered, so the
    // caller has to carry the credit into later frames.
    float runTime = measures.runTime;
    for (const PassedSegment& s : check.passedSegments)
        runTime -= float(s.time);
    if (runTime > float(level.time))
        check.outcome = FinishOutcome::TimeOut;
    return check;
}

bool ExtraTaskMet(const LevelTask& task, const Level& level, const RaceMeasures& m)
{
    switch (task.model) {
    case LevelModel::Race:
        return m.place <= task.targetValue;
    case LevelModel::Crash:
        return m.crash >= task.targetValue;
    case LevelModel::UseCar:
        return m.dataId == task.targetValue;
    case LevelModel::NoCrash:
        return m.noCrash == 0;
    case LevelModel::Time:
    case LevelModel::Overtake:
    case LevelModel::Checkpoint:
    case LevelModel::Special:
    case LevelModel::Point:
    case LevelModel::PerfectOvertake:
    case LevelModel::UseNitro:
    case LevelModel::Segment:
        // For all these modes the target is time left over: a limit of 60 and a run of 45 leave
        // 15, which meets a target of 10.
        return float(level.time) - m.runTime >= float(task.targetValue);
    default:
        return false;
    }
}

std::string LevelProblem(const Level& level)
{
    const std::string which =
        "level " + std::to_string(level.levelId) + " (index " + std::to_string(level.levelIndex) + ")";
    if (engine::EnumName(level.model).empty())
        return which + ": mode " + std::to_string(int(level.model)) + " has no finish rule";
    // With no sections the loop in ModeRule never runs, so such a level could not be won.
    if (level.model == LevelModel::Segment && level.levelSegments.empty())
        return which + ": a Segment level needs at least one entry in levelSegments";
    return {};
}

RebirthChoice DecideRebirth(GameState state, bool videoReady, bool continueAllowed)
{
    // Must come before the next test, which would answer Lose while an offer is already open.
    if (state == GameState::PreGameOver || state == GameState::GameOver)
        return RebirthChoice::Ignore;
    if (state != GameState::Playing)
        return RebirthChoice::Lose;
    return videoReady && continueAllowed ? RebirthChoice::Offer : RebirthChoice::Lose;
}
