/*
 * Checks how StartGame::OwnedCarInUse settles a stored car choice against the cars the player has
 * bought. A row gets a fresh runtime, loads the car configuration, fills the bought list, stores a
 * choice, and then compares both the returned car and the choice left in the progress data.
 */
#include "core/boot/StartGame.h"

#include "core/config/GameConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(StartGame, TheStoredCarInUseIsClampedToAnOwnedCar)
{
    struct Row
    {
        const char* name;
        int stored;
        std::vector<int> owned;
        int expected;
    };
    // Stored 5 with cars 2 and 3 owned falls back to 2; with no car owned the stored 4 stays.
    const Row rows[] = {{"owned", 3, {1, 3}, 3}, {"not owned", 5, {2, 3}, 2}, {"none owned", 4, {}, 4}};
    for (const Row& r : rows) {
        engine::testing::TestRuntime rt;
        CarManager::Instance()->CarConfigSum = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
        GameManagerEX* progress = GameManagerEX::Instance();
        for (int id : r.owned) {
            CarBounghtItem item;
            item.id = id;
            progress->playerData.boughtCars.push_back(item);
        }
        progress->SetCurUseVehicle(r.stored);
        CarConfig* car = StartGame::OwnedCarInUse();
        ASSERT_NE(car, nullptr) << r.name;
        EXPECT_EQ(car->carId, r.expected) << r.name;
        EXPECT_EQ(progress->CurUseVehicle(), r.expected) << r.name;
    }
}

} // namespace
