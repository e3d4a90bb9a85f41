// Boot to the lobby without a window: a later start (the first tutorial done) from the boot scene's
// first frame until the lobby is shown: the two catalogue loads, the progress build, the UI root,
// the garage's screens and the held-back load of the garage scene. The frames count as run, with
// the fixed 1/60 s step; the figure is the wall time the process spends on them.

#include "core/boot/GameScenes.h"
#include "garage/MainDialog.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BootToLobby(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state) {
        engine::testing::TestRuntime rt;
        rt.runtime().store().SetInt("FirstTutorial", 0);
        GameScenes::RegisterAll();
        rt.runtime().scenes().LoadScene(GameScenes::BOOT_SCENE);
        const bool shown = rt.RunUntil([] { return MainDialog::Instance()->IsVisble(); }, 600);
        if (!shown) {
            state.SkipWithError("the lobby was not shown within 600 frames");
            return;
        }
        frames = int(rt.runtime().time().frameCount);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond);

} // namespace
