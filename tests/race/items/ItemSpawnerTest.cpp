// The item spawner: fixed positions against the horizon, random spacing, lanes, the rule's checks,
// checkpoint reports, the flags and a pool's reuse.

#include "ItemRig.h"

#include "race/items/Coin.h"
#include "race/items/CoinGroup.h"
#include "race/items/Oil.h"
#include "race/items/Slope.h"

#include "engine/assets/Archive.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

// Rules give their positions from the start of the course while posZ() counts from the world
// origin, so the offset is taken off before comparing. The result keeps the order of the items
// passed in.
std::vector<float> CourseZ(const std::vector<Slope*>& items, float offset)
{
    std::vector<float> z;
    for (const ItemTrigger* item : items)
        z.push_back(item->posZ() - offset);
    return z;
}

TEST(ItemSpawner, FixedPositionsArePlacedAsTheHorizonPassesThemOnTheCourse)
{
    // Out of order in the rule: they are sorted at load.
    ItemRace r({FixedItems(ItemType::Slope, {900, 50, 200}, 2)});
    // The view reaches 250 ahead of the car. From the start of the course that covers 50 and 200
    // but stops well short of 900.
    r.tuning().viewItemDistance = 250;
    // The course starts well down the road, so a horizon measured without the offset would reach 900.
    ASSERT_TRUE(r.race->RunUntilState(GameState::Intro));
    // The car is moved while the race is still in its intro, before play begins, so that the
    // course offset read below comes out large.
    r.car().transform().SetPosition({r.tuning().lanes[1].position, 0, 1000});
    r.Play();
    const float offset = r.race->manager->distanceOffset();
    // This guards the test itself: the horizon in world z must already lie past 900. Otherwise a
    // spawner that forgot the offset would also place just 50 and 200, and the next check would
    // prove nothing.
    ASSERT_GT(offset + r.tuning().viewItemDistance, 900.0f);
    EXPECT_EQ(CourseZ(r.Live<Slope>(), offset), (std::vector<float>{50, 200}));
    for (Slope* slope : r.Live<Slope>()) {
        EXPECT_EQ(slope->curLaneIndex, 2);
        EXPECT_EQ(slope->transform().position().x, r.tuning().lanes[2].position);
    }

    // Just short of 900 on the course the horizon does not reach it (the first two, left behind, are
    // gone); just past it, it does.
    r.car().transform().SetPosition({r.tuning().lanes[1].position, 0, offset + 649});
    // With the view of 250, the horizon is at 649 + 250 = 899 on the course here and at 651 + 250
    // = 901 in the second try. The margin is 1, so the car must move less than that during the
    // single step.
    r.rt().Step();
    EXPECT_EQ(CourseZ(r.Live<Slope>(), offset), std::vector<float>{});
    r.car().transform().SetPosition({r.tuning().lanes[1].position, 0, offset + 651});
    r.rt().Step();
    EXPECT_EQ(CourseZ(r.Live<Slope>(), offset), (std::vector<float>{900}));
}

TEST(ItemSpawner, RandomSpacingStaysInItsBoundsAndLanesAreDrawnOrCentred)
{
    // The last argument is the lane. 10 lies beyond the four lanes and yields a drawn lane, while
    // -1 yields an item in the middle of the road, at x 0 with lane index -1.
    ItemRace r({RandomItems(ItemType::SmallCoins, 20, 40, 10), RandomItems(ItemType::Slope, 100, 100, -1)});
    r.tuning().viewItemDistance = 600;
    r.Play();
    r.rt().Step(60);
    const float offset = r.race->manager->distanceOffset();
    std::vector<CoinGroup*> groups = r.Live<CoinGroup>();
    // Item k lies at 40k + 40 at the furthest, so the items up to k = 14 are sure to be within the
    // view of 600. That makes 15, and the bound leaves one to spare.
    ASSERT_GE(groups.size(), 14u);
    std::vector<int> lanes;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        // The k-th item lies at k * max + r, r in [min, max], so neighbours are 20 to 60 apart.
        const float z = groups[k]->posZ() - offset;
        // For k = 3 the bounds are 140 and 160. The index stands for the place in the sequence, so
        // this needs the groups in the order they were laid, with none dropped from the front.
        EXPECT_GE(z, 40.0f * float(k) + 20.0f) << k;
        EXPECT_LE(z, 40.0f * float(k) + 40.0f) << k;
        const int lane = groups[k]->curLaneIndex;
        ASSERT_GE(lane, 0);
        ASSERT_LT(lane, 4);
        lanes.push_back(lane);
        EXPECT_EQ(groups[k]->transform().position().x, r.tuning().lanes[std::size_t(lane)].position);
        // The coins are re-armed with the lane of this placing.
        for (Coin* coin : groups[k]->gameObject().GetComponentsInChildren<Coin>(true)) {
            EXPECT_EQ(coin->curLaneIndex, lane);
            EXPECT_TRUE(coin->gameObject().activeSelf());
        }
    }
    // std::unique drops equal neighbours, so the lanes are sorted first; what remains is the
    // number of distinct lanes. With 14 even draws over four lanes, the chance that they all agree
    // is about 1 in 67 million.
    std::sort(lanes.begin(), lanes.end());
    EXPECT_GT(std::unique(lanes.begin(), lanes.end()) - lanes.begin(), 1) << "a random lane per item";
    for (Slope* slope : r.Live<Slope>()) {
        EXPECT_EQ(slope->curLaneIndex, -1);
        EXPECT_EQ(slope->transform().position().x, 0.0f);
    }
}

TEST(ItemSpawner, ABadRuleIsRefusedWithItsEntryAndKey)
{
    // The message is the part of the error that tells one broken rule from another; the file name
    // and the entry index are checked the same way for each row.
    struct Row
    {
        const char* name;
        const char* json;
        const char* message;
    } rows[] = {
        {"no positive max", R"({"propSpawnInfos":[{"propType":"Oil","spawnDistance":{"min":0,"max":0}}]})",
         "spawnDistance.max must be above 0"},
        {"min above max", R"({"propSpawnInfos":[{"propType":"Oil","spawnDistance":{"min":50,"max":40}}]})",
         "spawnDistance.min must be a number not above max"},
        {"unknown kind", R"({"propSpawnInfos":[{"propType":"Rocket","spawnDistance":{"min":1,"max":2}}]})", "Rocket"},
    };
    engine::testing::TestRuntime rt;
    for (const Row& row : rows) {
        try {
            // The record is thrown away because the row is about the exception. Reaching the line
            // after it means the bad rule was read without complaint, which is recorded as a
            // failure without ending the loop.
            engine::ReadRecord<ItemSpawnRule>(engine::Json::parse(row.json), "Items/Bad.json");
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const engine::AssetError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Items/Bad.json"), std::string::npos) << row.name << ": " << what;
            EXPECT_NE(what.find("propSpawnInfos[0]"), std::string::npos) << row.name << ": " << what;
            EXPECT_NE(what.find(row.message), std::string::npos) << row.name << ": " << what;
        }
    }
    // The second argument is the name used in error messages, so any text will do for a rule that
    // is expected to load.
    auto sorted = engine::ReadRecord<ItemSpawnRule>(
        engine::Json::parse(R"({"propSpawnInfos":[{"propType":"Slope","fixedDistances":[300,100,200]}]})"), "x");
    EXPECT_EQ(sorted.propSpawnInfos[0].fixedDistances, (std::vector<float>{100, 200, 300}));

    // A rule given in code that cannot be used leaves the race without items, and says why.
    ItemRace r({RandomItems(ItemType::Oil, 10, -5)});
    r.Play();
    r.rt().Step(30);
    EXPECT_TRUE(r.Live().empty());
    // The refused rule is dropped, not kept in a half-usable state, and the race goes on playing
    // without it.
    EXPECT_FALSE(r.items().spawnRule);
    EXPECT_TRUE(r.rt().log().Contains("The items cannot be laid: the item rule given to 'ItemSpawner': "
                                      "propSpawnInfos[0] spawnDistance.max must be above 0",
                                      engine::LogLevel::Error));
}

TEST(ItemSpawner, AKindWithoutAPoolAnswersNoneAndSaysSo)
{
    // The rule names Slope alone, so Slope has a pool and Oil has none. Its position at 100000
    // keeps the rule from laying anything during the test.
    ItemRace r({FixedItems(ItemType::Slope, {100000})});
    r.Play();
    EXPECT_EQ(r.items().SpawnItem(ItemType::Oil, 1, 50, 0, 0, 0), nullptr);
    EXPECT_TRUE(r.rt().log().Contains("no pool for the item kind 'Oil'", engine::LogLevel::Warning));
    EXPECT_NE(r.items().SpawnItem(ItemType::Slope, 1, 50, 0, 0, 0), nullptr) << "placed directly, past the gate";
}

TEST(ItemSpawner, CheckpointsAreReportedOnceInThePreSpawnAndTheGateBlocksIt)
{
    std::vector<float> reported;
    ItemRace fixed({FixedItems(ItemType::CheckPoint, {500, 1000}, 10)});
    // The subscription has to come before Play(), because the report is made during the pre-spawn
    // and a later listener would miss it.
    fixed.items().onSpawnCheckPoint.Subscribe([&](float z) { reported.push_back(z); });
    fixed.Play();
    fixed.rt().Step(30);
    // The 30 steps after the start would show a repeated report. The second distance, 1000, must
    // not be reported either.
    EXPECT_EQ(reported, (std::vector<float>{500})) << "the first fixed distance, without the offset";

    // Both races report into the same vector. The first race still exists but is not stepped
    // again, so clearing here leaves the vector to the second one.
    reported.clear();
    ItemRace random({RandomItems(ItemType::CheckPoint, 200, 300, 10)});
    random.items().onSpawnCheckPoint.Subscribe([&](float z) { reported.push_back(z); });
    random.Play();
    random.rt().Step(30);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_GE(reported[0], 200.0f);
    EXPECT_LE(reported[0], 300.0f);
    ASSERT_EQ(random.Live().size(), 1u) << "one checkpoint only, placed in the pre-spawn";
    // The report is in course z and the item stands in world z, so the offset is taken off the
    // item before the two are compared.
    EXPECT_NEAR(random.Live()[0]->posZ() - random.race->manager->distanceOffset(), reported[0], 1e-3f);

    ItemRace gated({FixedItems(ItemType::Slope, {50})});
    // The callback holds spawning back when it returns true, the reverse of what its name
    // suggests.
    gated.items().checkCanSpawn = [](ItemSpawner&) { return true; };
    gated.Play();
    gated.rt().Step(30);
    EXPECT_TRUE(gated.Live().empty());
}

TEST(ItemSpawner, FlagsStandAtTheFinishAndAtTheEndOfEachSegmentButTheLast)
{
    struct Row
    {
        LevelModel model;
        std::vector<float> expected; // course z of the flags, the finish first
    } rows[] = {
        {LevelModel::Distance, {}},
        {LevelModel::Time, {4500}},
        {LevelModel::Segment, {4500, 1008, 2508}},
    };
    for (const Row& row : rows) {
        ItemRace r({});
        r.race->manager->level.model = row.model;
        r.race->manager->level.distance = 4500;
        // The lengths add up to 4500, the same as the level's distance. The inner ends are 1000
        // and 1000 + 1500 = 2500, and their flags stand 8 further on, at 1008 and 2508. The last
        // segment ends at the finish and gets no flag of its own.
        r.race->manager->level.levelSegments = {{1000, 30}, {1500, 30}, {2000, 30}};
        r.Play();
        r.rt().Step(5);
        const float offset = r.race->manager->distanceOffset();
        std::vector<float> flags;
        // The names are searched in this order so that the finish comes first, as in the expected
        // lists.
        for (const char* name : {"Dest", "StageDest"})
            for (engine::Transform* child : r.items().transform().children())
                if (child->gameObject().name == name)
                    flags.push_back(child->localPosition.z - offset);
        // A wrong count does not stop the test, so the loop below runs to the shorter of the two
        // lists and stays in range.
        EXPECT_EQ(flags.size(), row.expected.size()) << engine::EnumName(row.model);
        for (std::size_t i = 0; i < std::min(flags.size(), row.expected.size()); ++i)
            EXPECT_NEAR(flags[i], row.expected[i], 1e-2f) << engine::EnumName(row.model) << " flag " << i;
    }
}

TEST(ItemSpawner, AnItemLeftBehindGoesBackAndItsReuseStartsClean)
{
    ItemRace r({FixedItems(ItemType::Oil, {100000})});
    r.Play();
    // The car needs speed before the slick is placed: it has to cover the 8 ahead of it within the
    // next half second.
    r.rt().RunFor(2);
    const int lane = r.car().curLaneIndex();
    Oil* oil = dynamic_cast<Oil*>(r.items().SpawnItem(ItemType::Oil, lane, r.car().posZ() + 8, 0, 0, 0));
    ASSERT_TRUE(oil);
    r.rt().RunFor(0.5);
    ASSERT_FALSE(oil->originModel->activeSelf()) << "the slick was hit";
    ASSERT_GT(oil->transform().position().y, 0.5f) << "and flies off";
    // The speed just after the hit is kept to prove later that the car has recovered, without
    // which a second slowing could not be seen.
    const float slowed = r.car().speed;

    // Left behind while still flying: back to the pool, its flight stopped, its models reset.
    r.rt().RunUntil([&] { return !oil->enabled(); }, 600);
    ASSERT_FALSE(oil->enabled());
    // The extra half second gives a flight that was not stopped the time to move the item off its
    // parking place, which the exact position check would then catch.
    r.rt().RunFor(0.5);
    EXPECT_EQ(oil->transform().localPosition, engine::Vector3(0, 0, ItemSpawner::PARK_Z));
    EXPECT_TRUE(oil->originModel->activeSelf());
    EXPECT_FALSE(oil->crashModel->activeSelf());

    // Taken again, it is the same slick and it acts again on its new placing.
    r.rt().RunFor(1);
    const float before = r.car().speed;
    ASSERT_GT(before, slowed);
    // The same pointer must come back, since the point is that the state of the first hit does not
    // leak into the second placing.
    EXPECT_EQ(r.items().SpawnItem(ItemType::Oil, lane, r.car().posZ() + 8, 0, 0, 0), oil);
    r.rt().RunFor(0.5);
    EXPECT_FALSE(oil->originModel->activeSelf());
    EXPECT_LT(r.car().speed, before);
}

} // namespace
