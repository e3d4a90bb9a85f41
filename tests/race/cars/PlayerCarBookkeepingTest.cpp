// The player's race bookkeeping: overtakes counted at the end of a lane change, the combo points,
// the nitro gauge, the shield charge, contacts with traffic, damage, continues and the stunt.

#include "PlayerCarRig.h"
#include "tests/services/EventLinesStat.h"

#include "screens/GamePlayDialog.h"
#include "services/StatManager.h"

#include "core/progress/GameManagerEX.h"
#include "engine/backend/headless/FakeHost.h"
#include "engine/core/Time.h"

#include <string>
#include <vector>

namespace {

using engine::SwipeDirection;

// The events of the bookkeeping, in the order they are raised.
struct EventLog
{
    // The handlers capture this, so the log must stay where it was built; a copy would receive
    // nothing. Events raised before construction are not in it, which is why the tests build it
    // after their run-up.
    explicit EventLog(PlayerCarController& car)
    {
        car.onUseSmallSprint.Subscribe([this] { seen.push_back("sprint"); });
        car.onDoubleOvertake.Subscribe([this] { seen.push_back("double"); });
        car.onOvertake.Subscribe([this](bool perfect, int combo) {
            seen.push_back(std::string(perfect ? "perfect" : "overtake") + " " + std::to_string(combo));
        });
        car.onChangeNitro.Subscribe(
            [this](int from, int to) { seen.push_back("nitro " + std::to_string(from) + ">" + std::to_string(to)); });
        car.onCharge.Subscribe([this] { seen.push_back("charge"); });
        car.onSafeHit.Subscribe([this](float, bool) { seen.push_back("safe"); });
        car.onDamage.Subscribe([this] { seen.push_back("damage"); });
    }
    std::vector<std::string> seen;
};

// Traffic placed beside the player's car: `gap` between bumpers, 0 for none.
constexpr float BUMPERS = 4.7f;

// The player drives in lane 1 and swipes to lane 2. The traffic gets the player's own speed, so
// the gaps hold during the lane change and the outcome depends on the row alone.
TEST(PlayerCarOvertake, CasesAndPerfectFlagsGiveCountersGaugeAndEvents)
{
    struct Row
    {
        const char* name;
        float aheadGap;  // in the current lane, ahead
        float behindGap; // in the target lane, behind
        int overtake, perfect, nitro;
        std::vector<std::string> events;
    };
    const std::vector<std::string> none;
    // A gap of 3 is close enough for a perfect overtake and 10 is not. One overtake gives 10
    // nitro, or 25 when perfect. A double gives 50 however many of its two cars were close, and
    // raises a single overtake event with combo 1.
    const Row rows[] = {
        {"neither", 0, 0, 0, 0, 0, none},
        {"passed", 0, 10, 1, 0, 10, {"sprint", "overtake 1", "nitro 0>10", "charge"}},
        {"passed closely", 0, 3, 1, 1, 25, {"sprint", "perfect 1", "nitro 0>25", "charge"}},
        {"swerved past", 10, 0, 1, 0, 10, {"sprint", "overtake 1", "nitro 0>10", "charge"}},
        {"swerved closely", 3, 0, 1, 1, 25, {"sprint", "perfect 1", "nitro 0>25", "charge"}},
        {"double", 10, 10, 2, 0, 50, {"sprint", "double", "overtake 1", "nitro 0>50", "charge"}},
        {"double, passed closely", 10, 3, 2, 1, 50, {"sprint", "double", "perfect 1", "nitro 0>50", "charge"}},
        {"double, swerved closely", 3, 10, 2, 1, 50, {"sprint", "double", "perfect 1", "nitro 0>50", "charge"}},
        {"double, both closely", 3, 3, 2, 2, 50, {"sprint", "double", "perfect 1", "nitro 0>50", "charge"}},
    };
    for (const Row& row : rows) {
        PlayerRace r;
        r.Play();
        r.rt().RunFor(8.0); // at the top speed of 100
        const float speed = r.car().speed;
        // Positions are measured between centres, so a car length is added to the gap: 10 between
        // the bumpers puts the car 14.7 ahead.
        CarController* ahead = row.aheadGap > 0 ? r.Traffic(1, row.aheadGap + BUMPERS, speed) : nullptr;
        CarController* behind = row.behindGap > 0 ? r.Traffic(2, -(row.behindGap + BUMPERS), speed) : nullptr;
        // Built after the eight-second run-up, so that the list holds what the lane change raised
        // and nothing earlier.
        EventLog log(r.car());
        r.Swipe(SwipeDirection::Right, 200);
        // The wait lets the lane change finish. The counters would still be zero at the moment the
        // lane index changes.
        r.rt().RunFor(0.4);
        ASSERT_EQ(r.car().curLaneIndex(), 2) << row.name;
        EXPECT_EQ(r.car().overtake, row.overtake) << row.name;
        EXPECT_EQ(r.car().perfectOvertake, row.perfect) << row.name;
        EXPECT_EQ(r.car().nitro(), row.nitro) << row.name;
        // The charge and the combo go up once per lane change, not per car: a double gives 100 and
        // 1 like a single overtake.
        EXPECT_EQ(r.car().charge, row.overtake > 0 ? 100 : 0) << row.name;
        EXPECT_EQ(r.car().combo(), row.overtake > 0 ? 1 : 0) << row.name;
        EXPECT_EQ(log.seen, row.events) << row.name;
        // A counted car loses its overtakable flag, which keeps a later lane change from counting
        // it again. Rows without a car in one of the places leave a null pointer here.
        for (CarController* counted : {ahead, behind}) {
            if (counted) {
                EXPECT_FALSE(counted->overtakable) << row.name;
            }
        }
    }
}

TEST(PlayerCarOvertake, ACarBothAheadAndJustPassedCountsOnce)
{
    PlayerRace r;
    r.Play();
    r.rt().RunFor(8.0);
    CarController* other = r.Traffic(1, 3 + BUMPERS, r.car().speed);
    r.rt().Swipe(SwipeDirection::Right, 200, 0.1);
    // The lane index changes before the car has finished moving across. Stopping at that moment
    // leaves time to move the other car before the overtakes are counted.
    ASSERT_TRUE(r.rt().RunUntil([&] { return r.car().curLaneIndex() == 2; }, 20));
    // It cuts into the player's target lane and ends up just behind.
    other->SetCurLaneIndex(2);
    // The index and the position are set together so that the car is in lane 2 by both. It lands
    // 7.7 behind between centres, a gap of 3 between the bumpers.
    other->transform().SetPosition({r.tuning().lanes[2].position, 0, r.car().posZ() - 3 - BUMPERS});
    r.rt().RunFor(0.5);
    EXPECT_EQ(r.car().overtake, 1);
    EXPECT_EQ(r.car().perfectOvertake, 1);
    // The car fits both cases, ahead in the old lane and behind in the new one. Counted twice it
    // would be a double with 50 nitro; 25 is the reward for one perfect overtake.
    EXPECT_EQ(r.car().nitro(), 25);
}

TEST(PlayerCarCombo, EachStepAddsFiftyPerComboHeldUpToTheTopSpeedCap)
{
    CarStat stat = PlayerTestStat();
    stat.maxSpeed = 70; // cap ((70 - 58) / 0.9 * 18 + 170) / 2 = 205
    PlayerRace r(stat);
    r.Play();
    PlayerCarController& car = r.car();
    std::vector<float> gains;
    for (int combo = 1; combo <= 7; ++combo) {
        // SetCombo adds the points at once and no frame runs in the loop, so each difference is
        // the gain of that step alone.
        const float before = car.point;
        car.SetCombo(combo);
        gains.push_back(car.point - before);
    }
    // Step n gives 50 x (n - 1), so the fifth gives 200. The sixth would give 250 and is held at
    // the cap of 205, as is the seventh.
    EXPECT_EQ(gains, (std::vector<float>{0, 50, 100, 150, 200, 205, 205}));
    const float point = car.point;
    car.SetCombo(7);
    EXPECT_EQ(car.point, point) << "no change, no points";
}

TEST(PlayerCarGauge, ClampsAndReportsOnlyChanges)
{
    PlayerRace r;
    r.Play();
    EventLog log(r.car());
    for (int value : {90, 130, 140, -5, -20})
        r.car().SetNitro(value);
    // 130 is held at 100 and reported as 90>100. 140 is held at 100 too, which is no change, so no
    // event follows. In the same way -5 gives 100>0 and -20 gives nothing.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"nitro 0>90", "nitro 90>100", "nitro 100>0"}));
}

TEST(PlayerCarShield, HasShieldAndDecreaseChargeShareOneThreshold)
{
    struct Row
    {
        int charge;
        bool nitro;
        bool shield;
        int after, crashNum;
    };
    // A third of 100 is 33.3: 33 is below it, 34 above.
    const Row rows[] = {
        {33, false, false, 33, 0},
        {34, false, true, 0, 1},
        {100, false, true, 0, 1},
        {100, true, true, 100, 0},
    };
    for (const Row& row : rows) {
        PlayerRace r;
        // The tuning is changed before Play so that the race starts with these values.
        r.tuning().maxChargeValue = 100;
        r.tuning().hitDecressChargeValue = 60;
        r.Play();
        r.car().charge = row.charge;
        if (row.nitro) {
            ASSERT_TRUE(r.car().UseNitro());
        }
        EXPECT_EQ(r.car().HasShield(), row.shield) << row.charge;
        r.car().DecreaseCharge();
        // Without nitro a shielded hit takes 60 and stops at zero, so 34 becomes 0. While nitro
        // runs, or below the threshold, the charge stays as it was.
        EXPECT_EQ(r.car().charge, row.shield && !row.nitro ? std::max(row.charge - 60, 0) : row.charge) << row.charge;
        EXPECT_EQ(r.car().damageCrashNum, row.crashNum) << row.charge;
        // The same third in whole numbers, without rounding: 33 x 3 = 99 falls short of 100, and
        // 34 x 3 = 102 reaches it.
        EXPECT_EQ(r.car().HasShield(), r.car().charge * 3 >= 100) << row.charge;
    }
    PlayerRace r;
    r.Play();
    // Five charges of 100 would make 500; the gauge stops at 300, the limit of a race whose tuning
    // is left alone.
    for (int i = 0; i < 5; ++i)
        r.car().OnCharge();
    EXPECT_EQ(r.car().charge, 300) << "charged up to maxChargeValue";
}

TEST(PlayerCarContact, KindsAndShieldDecideTheOutcome)
{
    enum class Kind
    {
        Front,
        Behind,
        Side,
        Truck
    };
    struct Row
    {
        const char* name;
        Kind kind;
        bool shield, invincible, airborne;
        int health, crash, noCrash, combo, nitro;
        bool slowed;
        std::vector<std::string> events;
    };
    // A shield on a head-on hit saves the speed but not the combo, and has no effect against a
    // truck. A car running in from behind costs nothing and raises no event. A side contact counts
    // in both crash and noCrash and adds a charge.
    const Row rows[] = {
        {"invincible", Kind::Front, false, true, false, 100, 0, 0, 2, 0, false, {"sprint", "safe"}},
        {"airborne", Kind::Front, false, false, true, 100, 0, 0, 2, 15, false, {"safe"}},
        {"head-on", Kind::Front, false, false, false, 100, 0, 1, 0, 5, true, {"damage"}},
        {"head-on, shield", Kind::Front, true, false, false, 100, 0, 1, 0, 5, false, {"damage"}},
        {"from behind", Kind::Behind, false, false, false, 100, 0, 1, 2, 0, false, {}},
        {"side", Kind::Side, false, false, false, 100, 1, 1, 2, 0, false, {"charge", "safe"}},
        {"side, shield", Kind::Side, true, false, false, 100, 1, 1, 2, 0, false, {"charge", "safe"}},
        {"truck", Kind::Truck, false, false, false, 0, 0, 0, 0, 0, false, {"damage"}},
        {"truck, shield", Kind::Truck, true, false, false, 0, 0, 0, 0, 0, false, {"damage"}},
    };
    for (const Row& row : rows) {
        PlayerRace r;
        r.Play();
        r.rt().RunFor(3.0);
        PlayerCarController& car = r.car();
        // Lane 2 at the same z is beside the player, and lane 1 at -3 or 3 is behind or in front.
        // These distances are shorter than a car, but no frame runs before the contact, so the
        // call below is the one contact made.
        CarController* other = row.kind == Kind::Side     ? r.Traffic(2, 0)
                               : row.kind == Kind::Behind ? r.Traffic(1, -3)
                                                          : r.Traffic(1, 3, 0, row.kind == Kind::Truck);
        // With a limit of 300, a charge of 100 is exactly the third that a shield needs.
        if (row.shield)
            car.charge = 100;
        // The combo is raised to 2 before the log exists, so a row that ends with 0 has lost it
        // through the contact.
        car.SetCombo(1);
        car.SetCombo(2);
        // The log is in place before the sprint starts, which is why the invincible row lists a
        // sprint event before the safe hit.
        EventLog log(car);
        if (row.invincible)
            car.UseSmallSprint(1, 5);
        if (row.airborne)
            car.Fly(car.transform().position(), 30);
        const float speed = car.speed;
        car.EnterCarTrigger(other);
        EXPECT_EQ(car.health(), row.health) << row.name;
        EXPECT_EQ(car.crash, row.crash) << row.name;
        EXPECT_EQ(car.noCrash, row.noCrash) << row.name;
        EXPECT_EQ(car.combo(), row.combo) << row.name;
        EXPECT_EQ(car.nitro(), row.nitro) << row.name;
        EXPECT_EQ(car.charge, (row.shield ? 100 : 0) + (row.kind == Kind::Side ? 100 : 0)) << row.name;
        if (row.kind != Kind::Truck) {
            // A slowed car is set exactly to its normal speed, so equality is the test. After
            // three seconds of driving it is faster than that, so a car that was not slowed
            // differs.
            EXPECT_EQ(car.speed == car.normalSpeed(), row.slowed) << row.name << " from " << speed;
        }
        std::vector<std::string> seen;
        // Nitro events are left out because the gauge is checked by its value above. rfind with
        // position 0 matches at the start of the text and nowhere else.
        for (const std::string& e : log.seen)
            if (e.rfind("nitro", 0) != 0)
                seen.push_back(e);
        EXPECT_EQ(seen, row.events) << row.name;
        if (row.kind == Kind::Truck) {
            EXPECT_NE(r.race->manager->gameState(), GameState::Playing) << row.name;
        }
    }
}

TEST(PlayerCarContact, ASecondContactWithinASecondIsLoggedAndHandledAlike)
{
    PlayerRace r;
    r.Play();
    CarController* side = r.Traffic(2, 0);
    r.car().EnterCarTrigger(side);
    EXPECT_FALSE(r.rt().log().Contains("second hit", engine::LogLevel::Info));
    r.rt().RunFor(0.5);
    r.car().EnterCarTrigger(side);
    EXPECT_TRUE(r.rt().log().Contains("second hit", engine::LogLevel::Info));
    // The second contact comes half a second after the first and is logged as such, but it still
    // counts: the time between contacts suppresses nothing.
    EXPECT_EQ(r.car().crash, 2);
}

// A race whose crash offers a continue.
void OfferContinues(PlayerRace& r)
{
    // The host is told that the rebirth video is ready before the race starts. The dialog flag is
    // set after Play, when the dialog's instance has to exist.
    engine::testing::FakeHost::Install(r.rt().runtime())->SetVideoReady(GameManager::REBIRTH_PAGE, true);
    r.Play();
    GamePlayDialog::Instance()->isCheckCanWatchCashToRebirth = true;
}

TEST(PlayerCarContinue, ReviveAndAddTimeResumeTheRaceInvincible)
{
    {
        PlayerRace r;
        OfferContinues(r);
        // A health of 0 kills the car. Because a continue can be offered, the race goes to
        // PreGameOver and game time stops.
        r.car().Damage(0, 0, DamageSource::Truck);
        ASSERT_EQ(r.race->manager->gameState(), GameState::PreGameOver);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        r.car().Damage(0, 0, DamageSource::Box); // already dead: no second death
        r.car().Revive();
        EXPECT_EQ(r.race->manager->gameState(), GameState::Playing);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // Revive gives 3 health, not the full amount; the invincible time covers the restart.
        EXPECT_EQ(r.car().health(), 3);
        EXPECT_TRUE(r.car().isVincible());
        // RunFor can advance the race here because Revive has set the time scale back to 1.
        r.rt().RunFor(4.9);
        EXPECT_TRUE(r.car().isVincible()) << "vincibleTime is 5 s";
    }
    {
        // A second race with its own state, since the first one has already used its continue.
        PlayerRace r;
        OfferContinues(r);
        r.car().Damage(0, 0, DamageSource::Truck);
        r.car().AddTime();
        EXPECT_EQ(r.race->manager->gameState(), GameState::Playing);
        // The run time is set 15 short of 1000, so 985. It is read before a frame runs, so nothing
        // has been added to it yet.
        EXPECT_FLOAT_EQ(r.race->manager->runTime(), 1000.0f - 15.0f);
        EXPECT_TRUE(r.car().isVincible());
    }
}

TEST(PlayerCarStunt, EndsWithoutItsAnimationAndScoresBySpeed)
{
    PlayerRace r;
    r.Play();
    r.rt().RunFor(8.0);
    PlayerCarController& car = r.car();
    std::vector<bool> ends;
    car.onSpinComplted.Subscribe([&](bool special) { ends.push_back(special); });
    car.Spin();
    EXPECT_TRUE(car.isVincible());
    EXPECT_FLOAT_EQ(car.specailCooldownTimer, 5.0f);
    const float before = car.point;
    // The car has no animator here, so the stunt has to end by its own timer. The extra tenth of a
    // second carries the run past SPIN_TIME.
    r.rt().RunFor(PlayerCarController::SPIN_TIME + 0.1);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(car.isVincible());
    // 100 squared x 0.001 x specialParam1 (0.5) x specialRate (1).
    EXPECT_NEAR(car.point - before, 5.0f, 1e-3f);
    car.Spin();
    EXPECT_FALSE(car.isVincible()) << "still cooling down";
}

TEST(PlayerCarRace, SwipesPastThreeScriptedCars)
{
    PlayerRace r;
    r.Play();
    r.rt().RunFor(8.0);
    PlayerCarController& car = r.car();
    // Places a car at the player's current speed, changes lane and waits half a second, enough for
    // the overtake to be counted before the next swipe. dz runs between centres and is negative
    // behind the player.
    auto overtakeWith = [&](SwipeDirection dir, int lane, float dz) {
        CarController* traffic = r.Traffic(lane, dz, car.speed);
        r.Swipe(dir, 200);
        r.rt().RunFor(0.5);
        return traffic;
    };
    // Lane 1 to 2 past a car close ahead (perfect), back to 1 past one further ahead in lane 2, then
    // to 2 again just in front of a car there (perfect).
    CarController* first = overtakeWith(SwipeDirection::Right, 1, 3 + BUMPERS);
    overtakeWith(SwipeDirection::Left, 2, 10 + BUMPERS);
    overtakeWith(SwipeDirection::Right, 2, -(2 + BUMPERS));
    EXPECT_EQ(car.curLaneIndex(), 2);
    EXPECT_EQ(car.overtake, 3);
    EXPECT_EQ(car.perfectOvertake, 2);
    // Two perfect overtakes at 25 and a plain one at 10 give 60.
    EXPECT_EQ(car.nitro(), 25 + 10 + 25);
    EXPECT_EQ(car.charge, 300);
    EXPECT_TRUE(car.HasShield());
    EXPECT_EQ(car.combo(), 3);
    // The three lane changes fall within one combo window, so they score 0, 50 and 100.
    EXPECT_FLOAT_EQ(car.point, 0 + 50 + 100);

    // Back into the first car's lane: it has been counted already.
    first->transform().SetPosition({r.tuning().lanes[1].position, 0, car.posZ() + 3 + BUMPERS});
    r.Swipe(SwipeDirection::Left, 200);
    r.rt().RunFor(0.5);
    EXPECT_EQ(car.overtake, 3);

    // The window closes 5 s after the last step; the points stay.
    r.rt().RunFor(5.0);
    EXPECT_EQ(car.combo(), 0);
    EXPECT_FLOAT_EQ(car.point, 150);
}

TEST(PlayerCarAnalytics, CrashesByCauseNitroAndAMissingShieldAreReported)
{
    PlayerRace r;
    r.Play();
    auto stat = std::make_shared<EventLinesStat>();
    // Added after Play, so the list starts empty of whatever the start of the race reported.
    StatManager::instance()->Add(stat);
    const std::string label = " " + StatManager::LevelLabel(GameManagerEX::Instance()->CurLevelChapter(),
                                                            GameManagerEX::Instance()->CurLevel());
    for (DamageSource source : {DamageSource::Normal, DamageSource::Truck, DamageSource::Ambulance,
                                DamageSource::DrumpPanel, DamageSource::Barrier, DamageSource::Box, DamageSource::Null})
        r.car().Damage(100, 0, source);
    r.car().DecreaseCharge(); // no shield
    // The first use of nitro in a race reports two lines, the general count and the first-use
    // count.
    ASSERT_TRUE(r.car().UseNitro());
    EXPECT_EQ(stat->lines,
              (std::vector<std::string>{"EveryLevelCrashNormalCarNum" + label, "EveryLevelCrashTruckNum" + label,
                                        "EveryLevelCrashAmbulanceNum" + label, "EveryLevelCrashDrumpPanelNum" + label,
                                        "PlayUseChargeNum", "EveryLevelNitrogenNum" + label,
                                        "EveryLevelFirstNitrogenNum" + label}));
}

TEST(PlayerCarScore, EachFixedStepAddsTheCubeOfTheSpeed)
{
    struct Row
    {
        const char* name;
        float maxSpeed, perStep;
    };
    // getPointSpeed 80..90: nothing at or below 80, x 1.4 above 90.
    const Row rows[] = {
        {"at the lower bound", 80, 0},
        {"between", 90, 90 * 90 * 90 * 7e-7f},
        {"above", 100, 100 * 100 * 100 * 7e-7f * 1.4f},
    };
    for (const Row& row : rows) {
        CarStat stat = PlayerTestStat();
        stat.maxSpeed = row.maxSpeed;
        PlayerRace r(stat);
        r.tuning().getPointSpeed = {80, 90};
        r.tuning().highSpeedPointRage = 1.4f;
        r.Play();
        r.rt().RunFor(8.0);
        // The score depends on the speed of the step, so the car must already hold its top speed
        // for all steps to add the same.
        ASSERT_FLOAT_EQ(r.car().speed, row.maxSpeed) << row.name;
        const float before = r.car().point;
        const std::int64_t from = r.rt().runtime().time().fixedTimeNs;
        r.rt().RunFor(1.0);
        // The steps are counted from the fixed clock, 2e7 ns or 0.02 s each, because a second of
        // frames need not hold exactly 50 of them. The tolerance below grows with the count.
        const double steps = double(r.rt().runtime().time().fixedTimeNs - from) / 2e7;
        EXPECT_NEAR(r.car().point - before, row.perStep * steps, 1e-3 * steps) << row.name;
    }
}

} // namespace
