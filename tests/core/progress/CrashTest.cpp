// Every change of money or rewards, killed at each of its flushes and restarted from what was
// durable: the profile loads and holds the state from before the change or the one after it,
// never a mix that lost coins or fragments or paid twice.

#include "ProgressFixture.h"

#include "core/progress/CarDebrisManage.h"
#include "core/progress/ProgressStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace progresstest;

namespace {

// The part of the progress that a change may touch, taken as one value. Comparing it whole reveals
// a mixed state, such as coins already paid with the car level not yet raised.
struct Wealth
{
    int gold = 0;
    int energy = 0;
    std::int64_t stamp = 0;
    std::vector<CarBounghtItem> cars;
    std::vector<int> fragments;

    bool operator==(const Wealth&) const = default;
    // Lets a failed comparison print the states. A car appears as id, star and acceleration level,
    // so 1*2/3 is car 1 at star 2 with acceleration 3.
    friend std::ostream& operator<<(std::ostream& out, const Wealth& w)
    {
        out << "gold " << w.gold << ", oil " << w.energy << " at " << w.stamp << ", cars";
        for (const auto& c : w.cars)
            out << " " << c.id << "*" << c.carLevel << "/" << c.acceleraLevel;
        out << ", fragments";
        for (int f : w.fragments)
            out << " " << f;
        return out;
    }
};

// Fragment counts are kept outside playerData under keys of their own, so they are gathered
// separately; a snapshot of the profile alone would miss a half-written payment.
Wealth Read(Session& run)
{
    GameManagerEX* p = run.progress();
    Wealth w{
        p->playerData.gold, p->playerData.energy, p->playerData.LastRecoveryEnergyTime, p->playerData.boughtCars, {}};
    for (CarDebrisType kind : {CarDebrisType::CarDebris1, CarDebrisType::CarDebris2, CarDebrisType::CarDebris3})
        w.fragments.push_back(p->GetCarDebrisNum(kind));
    return w;
}

// One change split in two: setup builds the state before it, and act does the single operation
// that gets killed.
struct Change
{
    const char* name;
    std::function<void(Session&)> setup;
    std::function<void(Session&)> act;
};

// A starting state with enough for the paid changes: coins for an upgrade, car 1 owned with 25
// fragments against the 20 of its next star, and 40 for car 2, which needs 30.
void Rich(Session& run)
{
    GameManagerEX* p = run.progress();
    p->ModifyGold(5000);
    p->Buy(run.car(1));
    p->SetCarDebrisNum(CarDebrisType::CarDebris1, 25);
    p->SetCarDebrisNum(CarDebrisType::CarDebris2, 40);
}

const Change changes[] = {
    {"coins granted", Rich, [](Session& r) { r.progress()->ModifyGold(750); }},
    {"coins spent", Rich, [](Session& r) { r.progress()->ModifyGold(-300); }},
    {"property upgrade", Rich,
     [](Session& r) {
         r.cars()->CurShowCarConfig = &r.car(1);
         ASSERT_TRUE(r.cars()->AceeleraUp());
     }},
    {"car assembled", Rich,
     [](Session& r) {
         r.cars()->CurShowCarConfig = &r.car(2);
         ASSERT_TRUE(CarDebrisManage::Instance()->CompoundCar(CarDebrisType::CarDebris2));
     }},
    {"star raised", Rich,
     [](Session& r) {
         r.cars()->CurShowCarConfig = &r.car(1);
         ASSERT_TRUE(r.cars()->UpgradeCarLevel());
     }},
    {"fragments granted", Rich,
     [](Session&) { ASSERT_TRUE(CarDebrisManage::Instance()->AddCarDebris(CarDebrisType::CarDebris3, 8)); }},
    {"car given", Rich, [](Session& r) { ASSERT_TRUE(r.progress()->Buy(r.car(3))); }},
    {"oil spent", Rich, [](Session& r) { ASSERT_TRUE(r.progress()->ModifyEnergy(-1)); }},
    {"oil recovered",
     [](Session& r) {
         GameManagerEX* p = r.progress();
         p->ModifyEnergy(-4);
         // After 650 seconds two whole periods of 300 have passed, so the stock of 6 grows to 8,
         // and the stamp moves by 600 with 50 seconds carried over.
         p->playerData.LastRecoveryEnergyTime = r.now() - 650;
         // The stamp was written straight into the profile, so it must be saved and flushed by
         // hand to be part of the state the killed runs start from.
         p->Save();
         ProgressStore::Flush();
     },
     [](Session& r) { r.progress()->CheckEnergyRecovery(); }},
};

// First an undisturbed run counts the flushes of the change and records both states. Then the
// change is repeated from the same stored values, once for every flush at which it can be killed.
TEST(Crash, EveryChangeIsDurableWholeOrNotAtAll)
{
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        engine::StoreValues before;
        Wealth oldState, newState;
        int flushes = 0;
        {
            Session run;
            change.setup(run);
            // The later runs begin from the durable values and not the live ones, so a setup has
            // to leave its results flushed for oldState to describe them.
            before = run.store->Saved();
            oldState = Read(run);
            // The flushes of start-up and setup are dropped, so the counter covers the change
            // alone.
            run.store->saves = 0;
            change.act(run);
            flushes = run.store->saves;
            newState = Read(run);
        }
        // Were both states equal, every outcome below would match and the loop would prove
        // nothing.
        ASSERT_NE(oldState, newState) << "the change changes something";
        EXPECT_GE(flushes, 1) << "the change is flushed";

        // Killed at flush k (k = flushes + 1: right after the change, before anything else runs).
        for (int k = 1; k <= flushes + 1; ++k) {
            SCOPED_TRACE(testing::Message() << "killed at flush " << k << " of " << flushes);
            engine::StoreValues durable;
            {
                Session run(before);
                // The kill position is relative to the change, so the count restarts before it is
                // armed; otherwise the flushes of start-up would shift it.
                run.store->saves = 0;
                run.store->dieAtSave = k;
                change.act(run);
                // What is durable is taken, not the current values, since memory is lost when the
                // process dies.
                durable = run.store->Saved();
            }
            // The killed session has left its scope by now, so the restart sees the durable values
            // and none of its objects.
            Session restart(durable);
            const Wealth after = Read(restart);
            EXPECT_TRUE(after == oldState || after == newState)
                << "found " << after << "\nold " << oldState << "\nnew " << newState;
            if (k > flushes) {
                // At k = flushes + 1 the kill point is not reached, so the old state is no longer
                // acceptable: with 2 flushes this is the run for k = 3.
                EXPECT_EQ(after, newState) << "a finished change survives";
            }
            // A profile cut in half would be set aside and rebuilt with an error, so the log must
            // stay free of errors about it.
            EXPECT_FALSE(restart.rt.log().Contains("PlayerData", engine::LogLevel::Error));
        }
    }
}

} // namespace
