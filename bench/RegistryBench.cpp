// Cost of the race entity registry as the cars use it: every traffic car asks for the car ahead and
// the ramp ahead once a frame, the spawner tests each lane, and the racers are placed. The road has
// `cars` traffic cars in four lanes at lane speeds along 1,500 units, 40 items (10 of them ramps)
// and the player's car; cars that pass the end of the road go back to its start.
//
// BM_RegistryQueries times one frame's queries alone (the order by z is rebuilt once at the first of
// them); BM_RegistryQueriesSortEach answers the same queries by sorting a copy of the list for each,
// for comparison; BM_RegistryFrame is a whole engine frame with the cars' own checks on or off.

#include "race/cars/CarController.h"
#include "race/cars/PlayerCarController.h"
#include "race/effects/EffectConfig.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemTrigger.h"
#include "race/items/Slope.h"
#include "race/spawn/SpawnManager.h"

#include "core/config/GlobalConfig.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int LANES = 4;
constexpr int ITEMS = 40;
constexpr int RAMP_EVERY = 4;
constexpr float ROAD = 1500.0f;

class BenchRoad
{
public:
    BenchRoad(int carCount, bool checks)
    {
        PlayerPrefsTools::SetIsFirstTutorial(false);
        engine::SceneObject* root = engine::SceneObject::Create("GameManager");
        manager = root->AddComponent<GameManager>();
        manager->SetEnabled(false);
        auto config = std::make_shared<GlobalConfig>();
        for (int i = 0; i < LANES; ++i)
            config->lanes.push_back(LaneInfo{-7.0f + 3.5f * float(i), 0.0f});
        manager->globalConfig = config;
        manager->effectConfig = std::make_shared<EffectConfig>();
        registry = engine::SceneObject::Create("SpawnManager")->AddComponent<SpawnManager>();

        engine::SceneObject* playerObject = engine::SceneObject::Create("Player1");
        playerObject->tag = "Player";
        player = playerObject->AddComponent<PlayerCarController>();
        player->speed = 30.0f;
        playerObject->SetActive(true);
        registry->AddPlayerCar();

        const float spacing = ROAD / float((carCount + LANES - 1) / LANES);
        for (int i = 0; i < carCount; ++i) {
            const int lane = i % LANES;
            engine::SceneObject* object = engine::SceneObject::Create("Car");
            object->tag = "Car";
            object->transform().SetPosition({config->lanes[lane].position, 0.0f, float(i / LANES) * spacing});
            object->AddComponent<engine::Rigidbody>()->useGravity = false;
            auto* box = object->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {1.9f, 1.4f, 4.7f};
            CarController* car = object->AddComponent<CarController>();
            car->SetCurLaneIndex(lane);
            car->speed = 18.0f + 2.0f * float(lane);
            car->enableCheckFrontCar = checks;
            car->enableCheckFrontItem = checks;
            car->enableCheckDespawn = false;
            registry->AddCar(car);
            cars.push_back(car);
        }
        for (int i = 0; i < ITEMS; ++i) {
            engine::SceneObject* object = engine::SceneObject::Create("Item");
            object->transform().SetPosition({0.0f, 0.0f, 20.0f + float(i) * ROAD / float(ITEMS)});
            ItemTrigger* item =
                i % RAMP_EVERY == 0 ? object->AddComponent<Slope>() : object->AddComponent<ItemTrigger>();
            item->curLaneIndex = (i * 3) % LANES;
            registry->AddItem(item);
            items.push_back(item);
        }
    }

    // Back to the start of the road when past its end.
    void Wrap()
    {
        for (CarController* car : cars)
            if (car->posZ() > ROAD) {
                engine::Transform& t = car->transform();
                t.SetPosition(t.position() - engine::Vector3(0.0f, 0.0f, ROAD));
            }
        if (player->posZ() > ROAD)
            player->transform().SetPosition({0.0f, 0.0f, 0.0f});
    }

    engine::testing::TestRuntime rt;
    GameManager* manager = nullptr;
    SpawnManager* registry = nullptr;
    PlayerCarController* player = nullptr;
    std::vector<CarController*> cars;
    std::vector<ItemTrigger*> items;
};

void Counters(benchmark::State& state, int cars)
{
    state.counters["cars"] = double(cars);
    state.counters["items"] = double(ITEMS);
    state.counters["per_car"] = benchmark::Counter(double(state.iterations()) * cars,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RegistryQueries(benchmark::State& state)
{
    const int carCount = int(state.range(0));
    BenchRoad road(carCount, false);
    road.rt.Step(3);
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        road.Wrap();
        road.rt.Step(); // the cars move; the order by z is rebuilt at the first query of the frame
        state.ResumeTiming();
        for (CarController* car : road.cars) {
            found += road.registry->GetFrontCar(car) != nullptr;
            found += road.registry->GetFrontSlope(car) != nullptr;
        }
        for (int lane = 0; lane < LANES; ++lane)
            found += road.registry->IsLaneAvailableOnPos(lane, road.player->posZ() + 310.0f);
        bool perfect = false;
        found += road.registry->GetWillOvertakeCar(road.player, perfect) != nullptr;
        found += road.registry->GetOvertakeCar(road.player, perfect) != nullptr;
    }
    benchmark::DoNotOptimize(found);
    Counters(state, carCount);
}
BENCHMARK(BM_RegistryQueries)->ArgName("cars")->Arg(60)->Arg(240);

// The same questions answered the way a list sorted in place for every query would answer them.
void BM_RegistryQueriesSortEach(benchmark::State& state)
{
    const int carCount = int(state.range(0));
    BenchRoad road(carCount, false);
    const GlobalConfig& tuning = *road.manager->globalConfig;
    road.rt.Step(3);
    std::vector<CarController*> list = road.cars;
    std::vector<ItemTrigger*> items = road.items;
    int found = 0;
    auto byZ = [](const auto* a, const auto* b) { return a->posZ() < b->posZ(); };
    for (auto _ : state) {
        state.PauseTiming();
        road.Wrap();
        road.rt.Step();
        state.ResumeTiming();
        for (CarController* car : road.cars) {
            std::sort(list.begin(), list.end(), byZ);
            const float front = car->posZ() + car->frontLength;
            for (CarController* other : list) {
                const float gap = other->posZ() - other->backLength - front;
                if (other != car && other->curLaneIndex() == car->curLaneIndex() && gap > 0.0f &&
                    gap < tuning.nearestDistacne) {
                    ++found;
                    break;
                }
            }
            std::sort(items.begin(), items.end(), byZ);
            for (ItemTrigger* item : items) {
                const float gap = item->posZ() - item->length / 2.0f - front;
                if (dynamic_cast<Slope*>(item) && item->curLaneIndex == car->curLaneIndex() && gap > 0.0f &&
                    gap < tuning.nearestSlopeDistacne) {
                    ++found;
                    break;
                }
            }
        }
    }
    benchmark::DoNotOptimize(found);
    Counters(state, carCount);
}
BENCHMARK(BM_RegistryQueriesSortEach)->ArgName("cars")->Arg(60)->Arg(240);

void BM_RegistryFrame(benchmark::State& state)
{
    const int carCount = int(state.range(0));
    const bool checks = state.range(1) != 0;
    BenchRoad road(carCount, checks);
    road.rt.Step(3);
    for (auto _ : state) {
        road.Wrap();
        road.rt.Step();
    }
    Counters(state, carCount);
}
BENCHMARK(BM_RegistryFrame)->ArgNames({"cars", "checks"})->Args({60, 0})->Args({60, 1})->Args({240, 1});

} // namespace
