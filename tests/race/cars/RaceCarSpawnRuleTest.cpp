// The rival rule's checks at load: what makes a rule unusable, and what is only worth a warning.

#include "race/cars/RaceCarSpawnRule.h"

#include "core/config/GlobalConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Lane positions run from -7 in steps of 3.5: -7, -3.5, 0 and 3.5. The other tuning values keep
// their defaults, including the limitSpeed that the top speed check uses.
GlobalConfig FourLanes()
{
    GlobalConfig tuning;
    for (int i = 0; i < 4; ++i)
        tuning.lanes.push_back(LaneInfo{-7.0f + 3.5f * float(i), 0.0f});
    return tuning;
}

// Builds an entry with stats and a script for every strength band and with node distances in
// rising order. Since nothing in it is wrong, a test can spoil one field and know where the
// message comes from.
RaceCarData GoodEntry(int lane, int row)
{
    RaceCarData d;
    d.position = {lane, row};
    d.prefab = "Car1";
    d.speed = 17;
    for (std::size_t band = 0; band < RaceCarSpawnRule::STRENGTH_BANDS; ++band) {
        CarStat stat;
        stat.acceleration = 10;
        stat.maxSpeed = 150;
        d.stats.push_back(stat);
        RaceCarBehaviourData script;
        script.behaviourNodes = {{200, BehaviourNodeType::TurnLane, 1}, {400, BehaviourNodeType::UseNitro, 0}};
        d.behaviourDatas.push_back(script);
    }
    return d;
}

// The two entries differ in both lane and row, so they don't share a start cell. The rule is
// returned by value, and a test may change its copy freely.
RaceCarSpawnRule GoodRule()
{
    RaceCarSpawnRule rule;
    rule.datas = {GoodEntry(0, 0), GoodEntry(2, 1)};
    return rule;
}

// A rule without entries is usable too: it simply places no rivals.
TEST(RaceCarSpawnRule, AGoodRuleAndAnEmptyOnePass)
{
    EXPECT_EQ(GoodRule().Problem(FourLanes()), "");
    EXPECT_EQ(GoodRule().Warning(), "");
    EXPECT_EQ(RaceCarSpawnRule().Problem(FourLanes()), "");
}

// Each row breaks one thing in a good rule and expects a message that gives the path to the field,
// with its indexes, and the reason.
TEST(RaceCarSpawnRule, AnUnusableEntryIsNamedWithWhatIsWrong)
{
    struct Row
    {
        const char* name;
        std::function<void(RaceCarSpawnRule&)> spoil;
        const char* problem;
    };
    // The values sit just past what is allowed where there is an edge: lanes run from 0 to 3, so
    // -1 and 4 are tried, and removing one of four stats leaves 3. NAN needs a check of its own,
    // because every ordered comparison with it is false and a plain range test could let it
    // through.
    const std::vector<Row> rows = {
        {"no prefab", [](auto& r) { r.datas[1].prefab.clear(); }, "datas[1] names no prefab"},
        {"lane left of the road", [](auto& r) { r.datas[0].position.x = -1; },
         "datas[0].position.x (start lane) -1 is not one of the 4 lanes"},
        {"lane right of the road", [](auto& r) { r.datas[1].position.x = 4; },
         "datas[1].position.x (start lane) 4 is not one of the 4 lanes"},
        {"row behind the start", [](auto& r) { r.datas[0].position.y = -1; }, "datas[0].position.y (start row) -1"},
        {"two rivals in one start cell", [](auto& r) { r.datas[1].position = r.datas[0].position; },
         "datas[1] starts in the same lane and row as datas[0]"},
        {"negative speed", [](auto& r) { r.datas[0].speed = -1; }, "datas[0].speed must be a number of at least 0"},
        {"stats for three bands", [](auto& r) { r.datas[1].stats.pop_back(); },
         "datas[1] has stats for 3 of the 4 strength bands"},
        {"scripts for one band", [](auto& r) { r.datas[0].behaviourDatas.resize(1); },
         "datas[0] has behaviourDatas for 1 of the 4 strength bands"},
        {"a band without acceleration", [](auto& r) { r.datas[0].stats[2].acceleration = 0; },
         "datas[0].stats[2]: acceleration must be above 0"},
        {"a top speed below the limit", [](auto& r) { r.datas[1].stats[3].maxSpeed = 50; },
         "datas[1].stats[3]: maxSpeed 50.000000 is below the tuning's limitSpeed"},
        {"an unknown node type",
         [](auto& r) { r.datas[1].behaviourDatas[3].behaviourNodes[1].nodeType = BehaviourNodeType(9); },
         "datas[1].behaviourDatas[3].behaviourNodes[1].nodeType 9 is not one of"},
        {"a distance that is not a number",
         [](auto& r) { r.datas[0].behaviourDatas[0].behaviourNodes[0].triggerDistance = NAN; },
         "datas[0].behaviourDatas[0].behaviourNodes[0].triggerDistance is not a number"},
    };
    for (const Row& row : rows) {
        RaceCarSpawnRule rule = GoodRule();
        row.spoil(rule);
        // Looks for the text anywhere in the message, so the wording around it may change. An
        // empty result, meaning no problem found, fails as well.
        EXPECT_NE(rule.Problem(FourLanes()).find(row.problem), std::string::npos)
            << row.name << ": " << rule.Problem(FourLanes());
    }
}

// Order doesn't decide whether a rule can be used, so Problem stays empty while Warning names the
// later node.
TEST(RaceCarSpawnRule, NodesOutOfOrderAreWarnedAboutButUsable)
{
    RaceCarSpawnRule rule = GoodRule();
    // The node before it is at 200, so moving this one from 400 to 100 puts it out of order.
    rule.datas[1].behaviourDatas[2].behaviourNodes[1].triggerDistance = 100;
    EXPECT_EQ(rule.Problem(FourLanes()), "");
    EXPECT_NE(rule.Warning().find("datas[1].behaviourDatas[2].behaviourNodes[1].triggerDistance 100"),
              std::string::npos)
        << rule.Warning();
    // Equal distances are in order: they fire together in list order.
    rule.datas[1].behaviourDatas[2].behaviourNodes[1].triggerDistance = 200;
    EXPECT_EQ(rule.Warning(), "");
}

} // namespace
