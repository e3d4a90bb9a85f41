/*
 * Polls the keyboard each frame and drives the player car and the race through their shared
 * instances. No key acts until both exist, even those that need only the car.
 */
#include "devtools/TestController.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/CarSpawner.h"
#include "race/spawn/NormalCarSpawnRule.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(TestController);

using engine::Input;
using engine::KeyCode;

void TestController::Fields(engine::Archive& a)
{
    a("duration", duration);
    a("spawnOffset", spawnOffset);
}

void TestController::Update()
{
    PlayerCarController* car = PlayerCarController::instance.get();
    GameManager* race = GameManager::instance.get();
    if (!car || !race)
        return;
    if (Input::GetKeyDown(KeyCode::N))
        car->UseNitro();
    if (Input::GetKeyDown(KeyCode::S)) {
        // Cleared before Spin() so that a running cool-down does not hold it back.
        car->specailCooldownTimer = 0.0f;
        car->Spin();
    }
    // Tested after UseNitro() above, which therefore runs with the gauge as it was before this
    // gain.
    if (Input::GetKeyDown(KeyCode::N))
        car->SetNitro(car->nitro() + NITRO_GAIN);
    // A null at any step means no spawn. With the car at z 100 and the default offset, the group
    // goes to 160.
    if (Input::GetKeyDown(KeyCode::C))
        if (CarSpawner* spawner = race->carSpawner.get())
            if (NormalCarSpawnRule* rule = spawner->normalCarSpawnRule())
                if (const CarSpawnGroup* group = rule->GetRandomSpawnGroup())
                    spawner->SpawnCar(*group, 1, car->posZ() + spawnOffset, false, false);
    if (Input::GetKeyDown(KeyCode::P))
        car->UseSmallSprint(1.0f, 1.0f);
    if (Input::GetKeyDown(KeyCode::B))
        race->SkipBeginAnim();
}
