// Cost of a garage frame without a window: a later start (the first tutorial done) booted to the
// lobby, its card lists built, on the Garage page with every car's card in the list (and on the Shop
// and Match pages for comparison), the car on its turntable behind it. Reports the wall time of a whole frame
// (game, UI phase, no drawing) in milliseconds and the heap allocations per frame in steady state.

#include "bench/AllocationCounter.h"

#include "core/boot/GameScenes.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "garage/MainDialog.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void RunGarageFrames(benchmark::State& state, int page)
{
    engine::testing::TestRuntime rt;
    rt.runtime().store().SetInt("FirstTutorial", 0);
    GameScenes::RegisterAll();
    rt.runtime().scenes().LoadScene(GameScenes::BOOT_SCENE);
    MainDialog* lobby = MainDialog::Instance();
    const bool built = rt.RunUntil(
        [&] {
            CarManager* cars = CarManager::Instance();
            return lobby->IsVisble() && cars->CarConfigSum &&
                   lobby->caritems.size() == cars->CarConfigSum->carConfigs.size() &&
                   lobby->vehicleCardItems.size() == cars->CarConfigSum->carConfigs.size();
        },
        900);
    if (!built) {
        state.SkipWithError("the lobby's cards were not built within 900 frames");
        return;
    }
    if (page == MainDialog::PAGE_GARAGE)
        lobby->PageToGarage();
    else if (page == MainDialog::PAGE_SHOP)
        lobby->pageTo(MainDialog::PAGE_SHOP);
    // Past the slides, the clips and the first layout of every card.
    rt.RunFor(2.0);
    std::uint64_t allocations = 0;
    double seconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = engine::bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        rt.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += engine::bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["ms_per_frame"] = frames ? seconds * 1e3 / double(frames) : 0.0;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["cards"] = double(lobby->caritems.size());
    state.counters["graphics"] = double(rt.runtime().ui().drawList().items.size());
}

void BM_GarageLobbyGaragePage(benchmark::State& state)
{
    RunGarageFrames(state, MainDialog::PAGE_GARAGE);
}
BENCHMARK(BM_GarageLobbyGaragePage);

void BM_GarageLobbyShopPage(benchmark::State& state)
{
    RunGarageFrames(state, MainDialog::PAGE_SHOP);
}
BENCHMARK(BM_GarageLobbyShopPage);

void BM_GarageLobbyMatchPage(benchmark::State& state)
{
    RunGarageFrames(state, MainDialog::PAGE_MATCH);
}
BENCHMARK(BM_GarageLobbyMatchPage);

} // namespace
