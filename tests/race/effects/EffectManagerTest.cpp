// The race effects on the player car: crash offsets choosing the pool and the container, switch-offs
// that give way to a newer switch-on, pickup effects that outlive the item they follow, and the
// subscriptions that end with the manager.

#include "../flow/RaceRig.h"

#include "race/cars/CarEffect.h"

#include "engine/assets/ObjectTemplate.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The template gets nothing but a root name and is built in memory, so the tests load no asset for
// their effects.
std::shared_ptr<engine::ObjectTemplate> Template(const char* name)
{
    auto t = std::make_shared<engine::ObjectTemplate>();
    t->root.name = name;
    return t;
}

// The fixture works in two phases. The constructor fills the effect config, and Play drives the
// race until the car exists, then hangs the containers on it. The tests here call Play first, as
// effects stays null until then.
struct EffectRace
{
    // A goal 100000 units away and a limit of 1000 seconds keep the race from ending while a test
    // waits for effects to run out.
    EffectRace() : race(RaceLevel(LevelModel::Distance, 100000, 1000))
    {
        EffectConfig& config = *race.manager->effectConfig;
        config.crashEffect = Template("Crash");
        config.sideCrashEffect = Template("SideCrash");
        // SmallCoins is the sole item type with an entry, which is why the pool lookup for Magnet
        // gives null in the pickup test.
        config.effects.push_back(PoolableEffect{Template("Coin"), ItemType::SmallCoins, 0.8f});
        // Three different numbers make a swapped axis show: an item at (2, 0, z) must have its
        // effect at (2, 1, z + 2).
        config.playItemEffectOffset = {0, 1, 2};
    }

    // Gives the car its effect containers and has the manager take the car again.
    void Play()
    {
        // The ASSERT macros leave the function they stand in with a plain return, so Play has to
        // return void. The car is dereferenced only once this one has held.
        ASSERT_TRUE(race.RunUntilState(GameState::Playing));
        PlayerCarController& car = *race.car();
        engine::SceneObject* root = engine::SceneObject::Create("Effects", &car.transform());
        effects = root->AddComponent<CarEffect>();
        auto container = [&](const char* name) {
            engine::SceneObject* o = engine::SceneObject::Create(name, &root->transform());
            // Containers start inactive, so one found active in a test was switched on after this
            // point.
            o->SetActive(false);
            return engine::Ref<engine::SceneObject>(o);
        };
        effects->crashContainer = container("Crash");
        effects->leftCrashContainer = container("LeftCrash");
        effects->rightCrashContainer = container("RightCrash");
        effects->traillightContainer = container("Traillight");
        effects->smallSprintContainer = container("SmallSprint");
        // Init has to follow the creation of the CarEffect and its containers. The assert after it
        // proves that the manager now works with this component.
        race.effects->Init(&car);
        ASSERT_EQ(race.effects->carEffect(), effects);
    }
    engine::testing::TestRuntime& rt() { return race.rt; }

    RaceRig race;
    CarEffect* effects = nullptr;
};

TEST(RaceEffects, CrashOffsetsChooseThePoolAndTheContainer)
{
    EffectRace r;
    r.Play();
    struct Row
    {
        const char* name;
        float offsetX;
        bool front;
        // A pointer to member lets the table name a container without an instance; the check
        // applies it to r.effects.
        engine::Ref<engine::SceneObject> CarEffect::*container;
    };
    // The rows close in on the border from both sides: -1.49 still counts as a front crash, while
    // 1.5 and -1.5 are already side crashes, with the sign choosing the right or left container.
    const Row rows[] = {
        {"centre", 0.0f, true, &CarEffect::crashContainer},
        {"0.5", 0.5f, true, &CarEffect::crashContainer},
        {"-1.49", -1.49f, true, &CarEffect::crashContainer},
        {"1.5 is right", 1.5f, false, &CarEffect::rightCrashContainer},
        {"-1.5 is left", -1.5f, false, &CarEffect::leftCrashContainer},
        {"far right", 3.0f, false, &CarEffect::rightCrashContainer},
    };
    const float crashDuration = r.race.manager->effectConfig->crashDuration;
    for (const Row& row : rows) {
        EffectManager::EffectPool* pool =
            row.front ? r.race.effects->crashEffectPool() : r.race.effects->sideCrashEffectPool();
        EffectManager::EffectPool* other =
            row.front ? r.race.effects->sideCrashEffectPool() : r.race.effects->crashEffectPool();
        ASSERT_TRUE(pool && other);
        // Raising the event by hand sets the exact offset, with no collision needed to produce it.
        r.race.car()->onDamageEx.Raise(row.offsetX);
        ASSERT_EQ(pool->liveObjects(), 1) << row.name;
        EXPECT_EQ(other->liveObjects(), 0) << row.name;
        // The pool was empty before the hit and now has one live object, so the effect just shown
        // is looked for in the first slot.
        PoolEffect* shown = pool->SlotObject(0);
        EXPECT_EQ(shown->transform().parent(), &(r.effects->*row.container)->transform()) << row.name;
        EXPECT_EQ(shown->transform().localPosition, engine::Vector3::Zero()) << row.name;
        EXPECT_TRUE(shown->gameObject().activeSelf()) << row.name;
        // Waiting a little past the crash duration returns the effect to its pool. Without this,
        // the next row using the same pool would count two live objects instead of one.
        r.rt().RunFor(crashDuration + 0.1);
        EXPECT_EQ(pool->liveObjects(), 0) << row.name;
        EXPECT_FALSE(shown->gameObject().activeSelf()) << row.name;
    }
    // A safe hit shows the same effects.
    r.race.car()->onSafeHit.Raise(2.0f, false);
    // The offset 2.0 is beyond 1.5, so the side pool serves the safe hit. The count is 1 because
    // the last row's effect has already gone back.
    EXPECT_EQ(r.race.effects->sideCrashEffectPool()->liveObjects(), 1);
}

TEST(RaceEffects, ASwitchOffGivesWayToANewerSwitchOn)
{
    EffectRace r;
    r.Play();
    // Overtake and nitro share this one container, so the end of the first must not darken it
    // while the second still needs it.
    engine::SceneObject* trail = r.effects->traillightContainer.get();
    r.race.car()->onOvertake.Raise(true, 1);
    EXPECT_TRUE(trail->activeSelf());
    r.rt().RunFor(0.5);
    r.race.car()->onUseNitro.Raise(); // nitro holds the trail light on
    r.rt().RunFor(1.0);
    EXPECT_TRUE(trail->activeSelf());
    // The light goes out within the event itself; no frame runs before the check.
    r.race.car()->onEndUseNitro.Raise();
    EXPECT_FALSE(trail->activeSelf());

    // A second small sprint before the first one's switch-off restarts it with the new duration.
    engine::SceneObject* sprint = r.effects->smallSprintContainer.get();
    // Timeline: the first sprint would end at 0.5, but the second call at 0.3 moves the end to
    // 1.3. The container is therefore still on at 0.8 and off at 1.4.
    r.race.effects->PlaySmallSprintEffect(0.5f);
    r.rt().RunFor(0.3);
    r.race.effects->PlaySmallSprintEffect(1.0f);
    r.rt().RunFor(0.5);
    EXPECT_TRUE(sprint->activeSelf());
    r.rt().RunFor(0.6);
    EXPECT_FALSE(sprint->activeSelf());
}

TEST(RaceEffects, APickupEffectFollowsItsItemAndOutlivesIt)
{
    EffectRace r;
    r.Play();
    engine::SceneObject* item = engine::SceneObject::Create("Coin item");
    item->transform().SetPosition({2, 0, r.race.car()->posZ() + 30});
    r.race.effects->PlayEfx(ItemType::SmallCoins, &item->transform());
    EffectManager::EffectPool* pool = r.race.effects->effectPool(ItemType::SmallCoins);
    ASSERT_TRUE(pool);
    PoolEffect* shown = pool->SlotObject(0);
    // The Ref turns empty if the effect object is destroyed, so it can be asked safely after the
    // item has gone.
    engine::Ref<PoolEffect> alive = shown;
    // The effect hangs on the car and merely copies the item's position. As a child of the item it
    // would be destroyed together with it.
    EXPECT_EQ(shown->transform().parent(), &r.race.car()->transform());
    // The position is checked after a frame, since following the item is work done while frames
    // run.
    r.rt().Step();
    EXPECT_EQ(shown->transform().position(), item->transform().position() + engine::Vector3(0, 1, 2));

    engine::Destroy(item);
    r.rt().RunFor(1.0);
    ASSERT_TRUE(alive);
    EXPECT_EQ(pool->liveObjects(), 0);
    EXPECT_EQ(shown->transform().parent(), &r.race.car()->transform());
    EXPECT_EQ(r.race.effects->effectPool(ItemType::Magnet), nullptr);
    r.race.effects->PlayEfx(ItemType::Magnet, nullptr); // no pool: nothing
}

TEST(RaceEffects, SubscriptionsEndWhenTheManagerIsDestroyed)
{
    EffectRace r;
    r.Play();
    PlayerCarController& car = *r.race.car();
    // The counts are taken after Play, so they include the manager's own subscriptions as well as
    // those of other listeners.
    const std::size_t overtake = car.onOvertake.Count(), landed = car.onLanded.Count();
    engine::Destroy(&r.race.effects->gameObject());
    // The frame lets the requested destruction take place before the counts are read.
    r.rt().Step();
    // Exactly one fewer: the other listeners stay, and a manager that had subscribed twice and
    // removed both would show a fall of two.
    EXPECT_EQ(car.onOvertake.Count(), overtake - 1);
    EXPECT_EQ(car.onLanded.Count(), landed - 1);
}

} // namespace
