// The win and loss rules of every level mode, the timed sections, the speed hold, the extra tasks
// and the continue offer, as tables over the pure rules.

#include "race/flow/FinishRules.h"
#include "race/flow/GameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What target and extra mean depends on the mode. For Combo they are the count and the longest
// duration allowed; for KeepSpeed they are the speed and the seconds it must be held. Modes that
// read neither get zeros.
Level MakeLevel(LevelModel model, int distance, int target, int extra, int time)
{
    Level level;
    level.levelId = 1;
    level.model = model;
    level.distance = distance;
    level.targetValue = target;
    level.extraTargetValue = extra;
    level.time = time;
    return level;
}

struct FinishRow
{
    const char* name;
    Level level;
    // Applied to freshly made measures, so a row sets just the values its rule looks at and the
    // others keep their defaults.
    std::function<void(RaceMeasures&)> measure;
    FinishOutcome expected;
};

TEST(FinishRules, EveryModeAndTheTimeLimit)
{
    using M = LevelModel;
    using O = FinishOutcome;
    // Most modes are tried at a border value as well as beside it, since the rules differ in
    // whether equality counts: a goal reached exactly wins, while a clock exactly at the limit has
    // not run out.
    const std::vector<FinishRow> rows = {
        {"distance reached exactly", MakeLevel(M::Distance, 1000, 0, 0, 60), [](auto& m) { m.distance = 1000; },
         O::Win},
        {"distance short", MakeLevel(M::Distance, 1000, 0, 0, 60), [](auto& m) { m.distance = 999.9f; }, O::None},
        {"distance short, clock at the limit", MakeLevel(M::Distance, 1000, 0, 0, 60),
         [](auto& m) {
             m.distance = 10;
             // A clock of 60 against a limit of 60 is still in time; the next row's 60.01 is the
             // first to be out.
             m.runTime = 60;
         },
         O::None},
        {"distance short, clock past the limit", MakeLevel(M::Distance, 1000, 0, 0, 60),
         [](auto& m) {
             m.distance = 10;
             m.runTime = 60.01f;
         },
         O::TimeOut},
        {"time: reached with the clock equal to the limit", MakeLevel(M::Time, 1000, 0, 0, 60),
         [](auto& m) {
             m.distance = 1000;
             m.runTime = 60;
         },
         O::Win},
        {"time: reached after the limit", MakeLevel(M::Time, 1000, 0, 0, 60),
         [](auto& m) {
             m.distance = 1000;
             // In Time mode the full distance does not help once the clock is over: 1000 of 1000
             // units at 60.5 seconds is a time-out.
             m.runTime = 60.5f;
         },
         O::TimeOut},
        {"race: third of target 3 wins", MakeLevel(M::Race, 1000, 3, 0, 60),
         [](auto& m) {
             m.distance = 1000;
             // The target place is inclusive, so third place meets a target of 3 and the fourth
             // place of the next row does not.
             m.place = 3;
         },
         O::Win},
        {"race: fourth of target 3 loses", MakeLevel(M::Race, 1000, 3, 0, 60),
         [](auto& m) {
             m.distance = 1000;
             m.place = 4;
         },
         O::Lose},
        {"race: a loss past the limit is a loss, not a time-out", MakeLevel(M::Race, 1000, 3, 0, 60),
         [](auto& m) {
             m.distance = 1000;
             m.place = 4;
             // The clock is also past its 60 seconds here, yet the place at the line decides
             // first, so the result is Lose and not TimeOut.
             m.runTime = 70;
         },
         O::Lose},
        {"race: leading short of the line", MakeLevel(M::Race, 1000, 3, 0, 60),
         [](auto& m) {
             m.distance = 900;
             // At 900 of 1000 units the place is not judged yet, however good it is.
             m.place = 1;
         },
         O::None},
        {"overtake at target", MakeLevel(M::Overtake, 1000, 10, 0, 60), [](auto& m) { m.overtake = 10; }, O::Win},
        {"overtake one short", MakeLevel(M::Overtake, 1000, 10, 0, 60), [](auto& m) { m.overtake = 9; }, O::None},
        {"checkpoints at target", MakeLevel(M::Checkpoint, 1000, 4, 0, 60), [](auto& m) { m.reachedCheckpoint = 4; },
         O::Win},
        {"special at target", MakeLevel(M::Special, 1000, 2, 0, 60), [](auto& m) { m.specialCount = 2; }, O::Win},
        {"points just short", MakeLevel(M::Point, 1000, 20000, 0, 60), [](auto& m) { m.point = 19999.9f; }, O::None},
        {"points at target", MakeLevel(M::Point, 1000, 20000, 0, 60), [](auto& m) { m.point = 20000; }, O::Win},
        {"crash at target", MakeLevel(M::Crash, 1000, 5, 0, 60), [](auto& m) { m.crash = 5; }, O::Win},
        {"perfect overtake never wins by itself", MakeLevel(M::PerfectOvertake, 1000, 1, 0, 60),
         [](auto& m) {
             m.distance = 5000;
             // Both the distance and the overtakes are far over their numbers, which shows that
             // neither of them can finish this mode.
             m.overtake = 50;
         },
         O::None},
        {"use car ends only by the clock", MakeLevel(M::UseCar, 1000, 1, 0, 60),
         [](auto& m) {
             m.distance = 5000;
             // The car matches the target of 1, which would satisfy an extra task, but as the main
             // mode it brings no win.
             m.dataId = 1;
             m.runTime = 61;
         },
         O::TimeOut},
        {"no crash ends only by the clock", MakeLevel(M::NoCrash, 1000, 0, 0, 60),
         [](auto& m) {
             m.distance = 5000;
             // The distance is passed five times over and still no win comes, so one second past
             // the limit ends the level as a time-out.
             m.runTime = 61;
         },
         O::TimeOut},
        {"endless: at the limit goes on", MakeLevel(M::EndlessMode, 100000, 0, 0, 60), [](auto& m) { m.runTime = 60; },
         O::None},
        {"endless: past the limit wins", MakeLevel(M::EndlessMode, 100000, 0, 0, 60),
         [](auto& m) { m.runTime = 60.1f; }, O::Win},
        {"combo within its duration", MakeLevel(M::Combo, 1000, 5, 8, 60),
         [](auto& m) {
             m.combo = 5;
             // A duration equal to the allowed 8 still counts, as does a combo equal to the target
             // of 5.
             m.comboDuration = 8;
         },
         O::Win},
        {"combo too slow", MakeLevel(M::Combo, 1000, 5, 8, 60),
         [](auto& m) {
             m.combo = 6;
             // The combo is above its target, so the extra half second alone is what denies the
             // win.
             m.comboDuration = 8.5f;
         },
         O::None},
        {"hit-fly task completed", MakeLevel(M::HitFlyAway, 1000, 3, 10, 60),
         [](auto& m) { m.hitFlyTaskCompleted = true; }, O::Win},
        {"hit-fly task open", MakeLevel(M::HitFlyAway, 1000, 3, 10, 60), [](auto&) {}, O::None},
        {"continued checkpoints at target", MakeLevel(M::ContinuePassCheckPoint, 1000, 3, 0, 60),
         [](auto& m) { m.continuePassCheckpoint = 3; }, O::Win},
    };
    for (const auto& row : rows) {
        RaceMeasures m;
        row.measure(m);
        // CheckFinish receives the counters by reference and updates them, so they are made anew
        // for each row; shared ones would carry state from one mode into the next.
        FinishCounters counters;
        FinishCheck check = CheckFinish(row.level, m, counters);
        EXPECT_EQ(check.outcome, row.expected) << row.name;
        // The endless distance is to be recorded on the frame that wins an endless level and in no
        // other case, including endless play that is still within its limit.
        EXPECT_EQ(check.recordEndlessDistance,
                  row.level.model == LevelModel::EndlessMode && row.expected == FinishOutcome::Win)
            << row.name;
    }
}

TEST(FinishRules, SectionsPassedInOneFrameGiveTheirTimeBack)
{
    Level level = MakeLevel(LevelModel::Segment, 600, 0, 0, 30);
    // The distances are lengths laid end to end, so the sections end at 100, 300 and 600. Their
    // times are 10, 20 and 30 seconds.
    level.levelSegments = {{100, 10}, {200, 20}, {300, 30}};
    struct Row
    {
        const char* name;
        float distance;
        float runTime;
        // Index of the last section already credited, or -1 when there is none yet.
        int lastPassed;
        std::vector<int> passed;
        FinishOutcome outcome;
        int lastAfter;
    };
    // The last two rows show that time is given back before the limit is tested. At 55 seconds,
    // sections 0 and 1 return 10 + 20, leaving 25 of the allowed 30. At 60.5 the same 30 seconds
    // leave 30.5, which is over. The last section is the finish itself, so it is not listed among
    // the passed ones.
    const std::vector<Row> rows = {
        {"before the first section ends", 99, 5, -1, {}, FinishOutcome::None, -1},
        {"first section ends", 100, 5, -1, {0}, FinishOutcome::None, 0},
        {"first section passed already", 150, 5, 0, {}, FinishOutcome::None, 0},
        {"two sections in one frame", 300, 5, -1, {0, 1}, FinishOutcome::None, 1},
        {"the second only, the first passed before", 300, 5, 0, {1}, FinishOutcome::None, 1},
        {"the last wins without its own event", 600, 5, 1, {}, FinishOutcome::Win, 1},
        {"all at once: two events, then the win", 600, 5, -1, {0, 1}, FinishOutcome::Win, 1},
        {"time given back saves the frame from the limit", 300, 55, -1, {0, 1}, FinishOutcome::None, 1},
        {"time given back is not enough", 300, 60.5f, -1, {0, 1}, FinishOutcome::TimeOut, 1},
    };
    for (const auto& row : rows) {
        RaceMeasures m;
        m.distance = row.distance;
        m.runTime = row.runTime;
        FinishCounters counters;
        // Seeding the counter imitates earlier frames, so a section credited there must not be
        // reported again.
        counters.lastPassSegment = row.lastPassed;
        FinishCheck check = CheckFinish(level, m, counters);
        std::vector<int> passed;
        for (const auto& s : check.passedSegments) {
            passed.push_back(s.index);
            // The time reported must be that of the section itself; a wrong index would give back
            // another section's seconds.
            EXPECT_EQ(s.time, level.levelSegments[std::size_t(s.index)].time) << row.name;
        }
        EXPECT_EQ(passed, row.passed) << row.name;
        EXPECT_EQ(check.outcome, row.outcome) << row.name;
        // On a win the counter stays at 1 and does not move to 2, as the last section has no event
        // of its own.
        EXPECT_EQ(counters.lastPassSegment, row.lastAfter) << row.name;
    }
}

TEST(FinishRules, HoldingTheSpeedIsJudgedAtTheDistance)
{
    // Target speed 100, to be held for 1 second, over 1000 units.
    const Level level = MakeLevel(LevelModel::KeepSpeed, 1000, 100, 1, 600);
    struct Frame
    {
        float speed;
        float distance;
    };
    struct Row
    {
        const char* name;
        std::vector<Frame> frames; // 0.25 s each
        FinishOutcome outcome;     // of the last frame
        bool success;
    };
    // Frames at distance 0 build up the hold without touching the finish line. Four of them at
    // 0.25 seconds make the full second; three make 0.75 and fall short.
    auto held = [](int frames, float speed) { return std::vector<Frame>(std::size_t(frames), Frame{speed, 0}); };
    // The first list is taken by value, so it can be extended and returned without changing the
    // caller's frames.
    auto then = [](std::vector<Frame> a, const std::vector<Frame>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The third row holds the speed twice for 0.75 seconds with a slow frame between. Added
    // together that would be 1.5 seconds, but the slow frame sets the hold back to zero, so it
    // loses.
    const std::vector<Row> rows = {
        {"held long enough, slowed, wins at the line", then(held(4, 100), {{80, 500}, {80, 1000}}), FinishOutcome::Win,
         true},
        {"never held, loses at the line", then(held(3, 100), {{99, 1000}}), FinishOutcome::Lose, false},
        {"a slow frame restarts the hold", then(then(held(3, 120), {{50, 0}}), then(held(3, 120), {{50, 1000}})),
         FinishOutcome::Lose, false},
        {"held, not at the line yet", held(5, 100), FinishOutcome::None, true},
    };
    for (const auto& row : rows) {
        // The counters live outside the frame loop because the time held is summed in them from
        // frame to frame. The measures are rebuilt for each frame.
        FinishCounters counters;
        FinishCheck check;
        for (const Frame& f : row.frames) {
            RaceMeasures m;
            m.speed = f.speed;
            m.distance = f.distance;
            m.deltaTime = 0.25f;
            // Each frame overwrites the check, so the outcome compared below is the one of the
            // last frame.
            check = CheckFinish(level, m, counters);
        }
        EXPECT_EQ(check.outcome, row.outcome) << row.name;
        // Success stays once it is earned: the first row ends at speed 80, below the target of
        // 100, and is still true.
        EXPECT_EQ(counters.keepSpeedSuccess, row.success) << row.name;
    }
}

TEST(FinishRules, ExtraTasks)
{
    // The limit of 90 seconds is what the time-left tasks count from: a clock of 60 leaves exactly
    // the 30 asked for, while 60.5 leaves 29.5 and fails.
    const Level level = MakeLevel(LevelModel::Distance, 1000, 0, 0, 90);
    struct Row
    {
        const char* name;
        LevelModel model;
        int target;
        std::function<void(RaceMeasures&)> measure;
        bool met;
    };
    using M = LevelModel;
    // As an extra task a mode can mean something else than as the main one: Overtake and Segment
    // ask for seconds left, not for overtakes or sections. Distance, EndlessMode and KeepSpeed
    // cannot be met as extra tasks, even with 5000 units driven.
    const std::vector<Row> rows = {
        {"place within", M::Race, 2, [](auto& m) { m.place = 2; }, true},
        {"place behind", M::Race, 2, [](auto& m) { m.place = 3; }, false},
        {"crashes enough", M::Crash, 3, [](auto& m) { m.crash = 3; }, true},
        {"crashes too few", M::Crash, 3, [](auto& m) { m.crash = 2; }, false},
        {"raced the named car", M::UseCar, 7, [](auto& m) { m.dataId = 7; }, true},
        {"raced another car", M::UseCar, 7, [](auto& m) { m.dataId = 6; }, false},
        {"no crash kept", M::NoCrash, 0, [](auto&) {}, true},
        {"no crash broken", M::NoCrash, 0, [](auto& m) { m.noCrash = 1; }, false},
        {"time left exactly", M::Time, 30, [](auto& m) { m.runTime = 60; }, true},
        {"time left too little", M::Overtake, 30, [](auto& m) { m.runTime = 60.5f; }, false},
        {"segment task counts time left", M::Segment, 10, [](auto& m) { m.runTime = 10; }, true},
        {"distance never", M::Distance, 0, [](auto& m) { m.distance = 5000; }, false},
        {"endless never", M::EndlessMode, 0, [](auto&) {}, false},
        {"keep speed never", M::KeepSpeed, 0, [](auto&) {}, false},
    };
    for (const auto& row : rows) {
        RaceMeasures m;
        row.measure(m);
        LevelTask task;
        task.model = row.model;
        task.targetValue = row.target;
        // An absurd value in the field would change the result of a rule that compared against it.
        task.extraTargetValue = 999; // not read
        EXPECT_EQ(ExtraTaskMet(task, level, m), row.met) << row.name;
    }
}

TEST(FinishRules, ContinueOfferNeedsPlayAVideoAndAContinueLeft)
{
    struct Row
    {
        GameState state;
        bool video;
        bool allowed;
        RebirthChoice choice;
    };
    using C = RebirthChoice;
    // The state is weighed as well as the two flags. A race already waiting on an offer or already
    // over ignores the request, so it cannot lose twice. Before the race proper there is no offer,
    // and the answer is Lose even with a video ready and a continue allowed.
    const std::vector<Row> rows = {
        {GameState::Playing, true, true, C::Offer},      {GameState::Playing, true, false, C::Lose},
        {GameState::Playing, false, true, C::Lose},      {GameState::Playing, false, false, C::Lose},
        {GameState::PreGameOver, true, true, C::Ignore}, {GameState::GameOver, true, true, C::Ignore},
        {GameState::IntroFade, true, true, C::Lose},     {GameState::Prepare, true, true, C::Lose},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DecideRebirth(row.state, row.video, row.allowed), row.choice)
            << engine::EnumName(row.state) << " video " << row.video << " allowed " << row.allowed;
}

TEST(FinishRules, LevelsThatCannotBeRaced)
{
    Level segments = MakeLevel(LevelModel::Segment, 600, 0, 0, 60);
    EXPECT_NE(LevelProblem(segments).find("levelSegments"), std::string::npos);
    // One section as long as the level is enough to make it valid; an empty string means that no
    // problem was found.
    segments.levelSegments = {{600, 10}};
    EXPECT_EQ(LevelProblem(segments), "");

    Level unknown = MakeLevel(LevelModel(42), 600, 0, 0, 60);
    EXPECT_NE(LevelProblem(unknown).find("mode 42 has no finish rule"), std::string::npos);
    RaceMeasures m;
    // The distance is far past the 600 of the level, so None shows that a mode without a rule does
    // not fall back on the distance rule.
    m.distance = 10000;
    FinishCounters counters;
    EXPECT_EQ(CheckFinish(unknown, m, counters).outcome, FinishOutcome::None);
}

} // namespace
