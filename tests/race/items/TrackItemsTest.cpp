// The track items: what each kind does to each kind of driver, the checkpoint streak, and the item
// count of a long race on a chapter-1 level.

#include "ItemRig.h"

#include "core/config/GameConfig.h"
#include "core/progress/GameManagerEX.h"
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shielded player is the player's own car with its charge filled to maxChargeValue. A rival is
// a RaceCarController and traffic is a plain CarController.
enum class Driver
{
    Player,
    ShieldedPlayer,
    Rival,
    Traffic
};

const char* DriverName(Driver d)
{
    // There is no default case, so a compiler can warn when a driver is added without a name. The
    // return after the switch covers values outside the enumerators.
    switch (d) {
    case Driver::Player:
        return "player";
    case Driver::ShieldedPlayer:
        return "shielded player";
    case Driver::Rival:
        return "rival";
    case Driver::Traffic:
        return "traffic";
    }
    return "";
}

// Take() fills this by position, so the order of the fields here and of the values there must stay
// the same. Two fields of one type swapped on one side would compile and mix up the readings.
struct Snapshot
{
    bool nitro, sprint, flying;
    float speed, clock;
    int coin, gold, health, reached, streak;
};

// The cast yields null for plain traffic, whose coin, health and checkpoint fields then read 0 in
// both snapshots and never count as a change. Gold and the clock belong to the game and the race,
// not to the car, so a change in them shows whichever driver is being watched.
Snapshot Take(CarController& car, ItemRace& r)
{
    auto* p = dynamic_cast<PlayerCarController*>(&car);
    return {car.usingNitro(),
            car.usingSmallSprint(),
            car.carState() == CarState::FlyUp || car.carState() == CarState::FlyDown,
            car.speed,
            r.race->manager->runTime(),
            p ? p->coin : 0,
            GameManagerEX::Instance()->playerData.gold,
            p ? p->health() : 0,
            p ? p->reachedCheckpoint : 0,
            p ? p->continuePassCheckpoint : 0};
}

// What changed, as words: the driver's reaction, then what became of the item.
std::string Effect(const Snapshot& a, const Snapshot& b, const ItemTrigger& item)
{
    // The words are added in a fixed order, and the expected strings in the table must follow it:
    // "coin+50 gold+50 used", not "used coin+50 gold+50".
    std::string out;
    auto add = [&](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
    if (!a.nitro && b.nitro)
        add("nitro");
    if (!a.sprint && b.sprint)
        add("sprint");
    if (!a.flying && b.flying)
        add("jump");
    // Only a loss of more than a quarter counts, so ordinary changes in speed are ignored. From
    // 40, the car must fall below 30.
    if (b.speed < a.speed * 0.75f)
        add("slowed");
    if (b.coin != a.coin)
        add("coin+" + std::to_string(b.coin - a.coin));
    if (b.gold != a.gold)
        add("gold+" + std::to_string(b.gold - a.gold));
    // The clock runs upwards, and a time pickup sets it back. Between the snapshots it also runs
    // for half a second, so 5 off shows as about 4.5; the 0.5 added before the cut to int makes up
    // for that.
    if (b.clock < a.clock - 0.5f)
        add("time+" + std::to_string(int(a.clock - b.clock + 0.5f)));
    // A loss brings its own minus sign from to_string, as in "health-1".
    if (b.health != a.health)
        add("health" + std::to_string(b.health - a.health));
    // Unlike the coin and gold words, this one gives the new totals and not the differences, so
    // the first checkpoint passed reads "checkpoint 1/1".
    if (b.reached != a.reached || b.streak != a.streak)
        add("checkpoint " + std::to_string(b.reached) + "/" + std::to_string(b.streak));
    // An item taken back is disabled and reads as used whatever its height. Height is looked at
    // only while the item is still in play.
    if (!item.enabled())
        add("used");
    else if (item.transform().position().y > 0.3f)
        add("flies");
    return out.empty() ? "-" : out;
}

// The list holds nine kinds; SmallCoins is not among them, so a test that places one needs an
// entry of its own.
std::vector<ItemSpawnInfo> EveryKind()
{
    // Pools for every kind, their rule positions far beyond the race.
    std::vector<ItemSpawnInfo> entries;
    for (ItemType kind : {ItemType::BigNO2, ItemType::BigCoins, ItemType::Timer, ItemType::CheckPoint, ItemType::Slope,
                          ItemType::SmallN02, ItemType::Oil, ItemType::Barrier, ItemType::Boxs})
        entries.push_back(FixedItems(kind, {1e6f}));
    return entries;
}

TEST(TrackItems, EachKindActsOnEachDriverByItsRule)
{
    // The effect is compared as a whole string, so a row also fails when something happens that it
    // does not mention. "-" stands for no change at all.
    struct Row
    {
        ItemType kind;
        Driver driver;
        const char* effect;
    } rows[] = {
        {ItemType::BigNO2, Driver::Player, "nitro used"},
        {ItemType::BigNO2, Driver::ShieldedPlayer, "nitro used"},
        {ItemType::BigNO2, Driver::Rival, "-"},
        {ItemType::BigNO2, Driver::Traffic, "-"},
        {ItemType::BigCoins, Driver::Player, "coin+50 gold+50 used"},
        {ItemType::BigCoins, Driver::Rival, "-"},
        {ItemType::BigCoins, Driver::Traffic, "-"},
        {ItemType::Timer, Driver::Player, "time+5 used"},
        {ItemType::Timer, Driver::Rival, "time+5 used"},
        {ItemType::Timer, Driver::Traffic, "-"},
        {ItemType::CheckPoint, Driver::Player, "checkpoint 1/1"},
        {ItemType::CheckPoint, Driver::Rival, "checkpoint 1/1"},
        {ItemType::CheckPoint, Driver::Traffic, "-"},
        {ItemType::Slope, Driver::Player, "jump"},
        {ItemType::Slope, Driver::Rival, "jump"},
        {ItemType::Slope, Driver::Traffic, "-"},
        {ItemType::SmallN02, Driver::Player, "sprint"},
        {ItemType::SmallN02, Driver::Rival, "sprint"},
        {ItemType::SmallN02, Driver::Traffic, "-"},
        {ItemType::Oil, Driver::Player, "slowed flies"},
        {ItemType::Oil, Driver::ShieldedPlayer, "flies"},
        {ItemType::Oil, Driver::Rival, "-"},
        {ItemType::Oil, Driver::Traffic, "-"},
        {ItemType::Barrier, Driver::Player, "flies"},
        {ItemType::Barrier, Driver::ShieldedPlayer, "flies"},
        {ItemType::Barrier, Driver::Rival, "-"},
        {ItemType::Boxs, Driver::Player, "slowed"},
        {ItemType::Boxs, Driver::ShieldedPlayer, "-"},
        {ItemType::Boxs, Driver::Rival, "-"},
        {ItemType::Boxs, Driver::Traffic, "-"},
    };
    for (const Row& row : rows) {
        const std::string name = std::string(engine::EnumName(row.kind)) + " x " + DriverName(row.driver);
        // A new race for each row keeps speed, charge and pickups of one row out of the next.
        ItemRace r(EveryKind());
        r.Play();
        r.rt().RunFor(2); // the player's car gathers speed
        CarController* car = &r.car();
        float z = r.car().posZ() + 10; // just ahead of the moving player
        int lane = r.car().curLaneIndex();
        // The charge is filled after the run-up and before the first snapshot, so that it is in
        // place when the item is met.
        if (row.driver == Driver::ShieldedPlayer)
            r.car().charge = r.tuning().maxChargeValue;
        if (row.driver == Driver::Rival || row.driver == Driver::Traffic) {
            // Standing well ahead in another lane; the item is put on it.
            lane = 3;
            // At 150 ahead the car and its item are out of the player's reach for the half second
            // that follows, so any effect comes from the car standing there.
            z = r.car().posZ() + 150;
            if (row.driver == Driver::Rival)
                car = r.Driver<RaceCarController>(lane, z, "Ghost");
            else
                car = r.Driver<CarController>(lane, z, "Car");
            r.rt().Step(2);
        }
        // The snapshot has to be taken before the item is placed, because the item is put right on
        // a rival or traffic car and may act in the very next step.
        const Snapshot before = Take(*car, r);
        ItemTrigger* item = r.items().SpawnItem(row.kind, lane, z, 0, 0, 0);
        ASSERT_TRUE(item) << name;
        r.rt().RunFor(0.5);
        EXPECT_EQ(Effect(before, Take(*car, r), *item), row.effect) << name;
        if (row.driver == Driver::Player && row.kind == ItemType::Boxs) {
            EXPECT_EQ(r.car().health(), before.health) << "a box keeps the health";
        }
        if (row.driver == Driver::Player && row.kind == ItemType::Oil) {
            // This is stricter than the word "slowed", which would also accept a car brought to a
            // near stop.
            EXPECT_NEAR(r.car().speed, r.car().normalSpeed(), 2.0f) << "oil drops the car to its base speed";
        }
    }
}

TEST(TrackItems, OneUseItemsActOncePerPlacing)
{
    ItemRace r(EveryKind());
    r.Play();
    r.rt().RunFor(2);
    // A rival and the player both drive into one time pickup in the same step: it gives its time once.
    const int lane = r.car().curLaneIndex();
    // The rival is placed close to where the pickup will lie, so that both cars can touch it.
    r.Driver<RaceCarController>(lane, r.car().posZ() + 10, "Ghost");
    r.rt().Step();
    const float clock = r.race->manager->runTime();
    ItemTrigger* timer = r.items().SpawnItem(ItemType::Timer, lane, r.car().posZ() + 8, 0, 0, 0);
    r.rt().RunFor(0.5);
    EXPECT_FALSE(timer->enabled());
    // The clock loses 5 once and gains the half second that was run. A pickup that acted for both
    // drivers would leave it near clock - 9.5.
    EXPECT_NEAR(r.race->manager->runTime(), clock - 5 + 0.5, 0.05);
}

// The player stays in one lane for the whole test, and the checkpoints are what change lane.
TEST(TrackItems, TheCheckpointStreakGrowsInLaneAndBreaksInAnother)
{
    ItemRace r(EveryKind());
    r.Play();
    r.rt().RunFor(1);
    const int lane = r.car().curLaneIndex();
    struct Step
    {
        int lane;
        // One race runs through the four steps, so each row builds on the one before. The third
        // checkpoint lies a lane away: the count reached stays at 2 and the streak falls to 0. The
        // fourth is met again, giving 3 reached and a streak of 1.
        int reached, streak;
    } steps[] = {{lane, 1, 1}, {lane, 2, 2}, {lane + 1, 2, 0}, {lane, 3, 1}};
    for (const Step& s : steps) {
        r.items().SpawnItem(ItemType::CheckPoint, s.lane, r.car().posZ() + 10, 0, 0, 0);
        // The time must be long enough for the car to pass the checkpoint 10 ahead, and the next
        // one is placed from wherever the car is then.
        r.rt().RunFor(0.6);
        EXPECT_EQ(r.car().reachedCheckpoint, s.reached);
        EXPECT_EQ(r.car().continuePassCheckpoint, s.streak);
    }
}

TEST(TrackItems, TheItemCountOfAMinuteOnAChapterOneLevelStaysBounded)
{
    // The level is copied out of the inner block so that it outlives the runtime it was loaded in,
    // which is gone before the race creates its own.
    Level level;
    {
        engine::testing::TestRuntime rt;
        auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
        ASSERT_TRUE(data);
        level = data->levelChapters.at(0).levels.at(3);
    }
    // The level is picked by its place in the shipped data, so this stops the test if another kind
    // of level has moved there.
    ASSERT_EQ(level.model, LevelModel::Checkpoint);
    level.time = 1000; // a long course, so the minute is all racing
    level.distance = 100000;
    RaceRig race(level, ShippedItemsOptions());
    // The car's stats are replaced before the race is run up to play, so that the distance driven
    // does not hang on the shipped figures.
    race.catalogue->carConfigs[2].baseStat = PlayerTestStat();
    ASSERT_TRUE(race.RunUntilState(GameState::Playing));
    // The pool size is read once play has begun and compared at the end, which shows any growth
    // during the minute.
    const int made = race.items->pooledItems();
    ASSERT_GT(made, 0);
    int most = 0;
    bool behindKept = false;
    // The minute is counted in frames of the rig's own frame time, so it remains a minute of race
    // time if that changes.
    const int frames = int(60 / race.rt.frameTime());
    for (int i = 0; i < frames; ++i) {
        race.rt.Step();
        most = std::max(most, race.items->liveItems());
        // The scan runs after each step, so an item that lingers more than 55 behind the player
        // for even one frame is noticed.
        for (ItemTrigger* item : race.items->gameObject().GetComponentsInChildren<ItemTrigger>())
            if (item->enabled() && item->spawner && race.car()->posZ() - item->posZ() > 30 + 20 + 5)
                behindKept = true;
    }
    // If the race had ended early, the bounds below would describe less than a minute of racing.
    EXPECT_EQ(race.manager->gameState(), GameState::Playing);
    EXPECT_GT(race.car()->posZ(), 3000.0f) << "the car has driven past the fixed checkpoints";
    // The lower bound keeps the upper one meaningful: a road with no items would also stay under
    // 60.
    EXPECT_GT(most, 5);
    EXPECT_LT(most, 60);
    EXPECT_FALSE(behindKept) << "an item far behind the player stayed on the road";
    EXPECT_EQ(race.items->pooledItems(), made) << "no pool had to grow";
    EXPECT_EQ(race.rt.log().Count(engine::LogLevel::Error), 0u);
}

} // namespace
