/*
 * Shows a race from a RaceRunner in a window and reports how it ran. Play hands RunWindowed a step
 * callback that advances the runner and a panel that reads the live race objects. When the window
 * is finished it lets the runner conclude, then writes frame time and draw call figures to `err`.
 * The exit status is the runner's unless the window itself reported an error.
 */
#include "app/RaceWindow.h"

#include "devtools/DebugOptions.h"
#include "devtools/RaceRunner.h"
#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/SpawnManager.h"

#include "engine/assets/EnumNames.h"
#include "engine/backend/desktop/RunWindowed.h"

#include <imgui.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each object is looked up again on every draw and may be absent, in which case its lines are left
// out of the panel.
void DrawRacePanel()
{
    if (SpawnManager* registry = SpawnManager::instance.get()) {
        std::vector<CarController*> cars;
        std::vector<ItemTrigger*> items;
        registry->CollectCars(cars);
        registry->CollectItems(items);
        ImGui::Text("cars %zu  items %zu", cars.size(), items.size());
    }
    if (GameManager* race = GameManager::instance.get()) {
        // The name is held in a std::string because %s needs terminated text that stays alive
        // during the call.
        const std::string state(engine::EnumName(race->gameState()));
        ImGui::Text("race %s  clock %.2f s", state.c_str(), double(race->runTime()));
        ImGui::Text("distance %.1f m  speed scale %.2f", double(race->distance()), double(race->speedScale));
    }
    if (PlayerCarController* car = PlayerCarController::instance.get())
        ImGui::Text("score %.0f  place %d  lane %d  speed %.1f", double(car->point), car->place, car->curLaneIndex(),
                    double(car->speed));
}

// Sorts its own copy, so the caller's samples keep their order. `values` must not be empty, as
// size() - 1 would wrap around; the callers check this first.
template <typename T> T Percentile(std::vector<T> values, double p)
{
    std::sort(values.begin(), values.end());
    // With 10 values, 0.5 picks index 5, and 1.0 would give index 10, which the min brings back to
    // 9, the largest value.
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

} // namespace

int RaceWindow::Play(RaceRunner& runner, const RaceWindowOptions& options, std::ostream& out, std::ostream& err)
{
    engine::WindowedOptions window;
    window.screenshotPath = options.screenshotPath;
    window.width = options.width;
    window.screenshotEvery = options.screenshotEvery;
    window.height = options.height;
    // A run that is to leave a screenshot is not tied to real time.
    window.realTime = options.screenshotPath.empty();
    window.audioLogPath = options.audioLogPath;
    window.step = [&runner] { return runner.Step(); };
    window.debugPanel = DrawRacePanel;
    window.debugActions = DebugOptions::Instance()->Actions();
    const engine::WindowedResult shown = engine::RunWindowed(runner.runtime(), window);
    // With no frame drawn there is no race to conclude, so Finish is skipped. An error after some
    // frames is handled at the end instead, once the results are out.
    if (shown.frames == 0 && !shown.error.empty()) {
        err << "nitrolanes: " << shown.error << "\n";
        return RaceRunner::EXIT_BAD_ARGUMENTS;
    }
    // The player closed the window before the runner ended by itself, so it is stopped before
    // Finish is called.
    if (shown.closed)
        runner.Stop();
    const int status = runner.Finish(out, err);
    if (!shown.frameMs.empty())
        err << "frame time: median " << Percentile(shown.frameMs, 0.5) << " ms, 99th percentile "
            << Percentile(shown.frameMs, 0.99) << " ms over " << shown.frameMs.size() << " frames\n";
    if (!shown.drawCalls.empty())
        err << "draw calls per frame: median " << Percentile(shown.drawCalls, 0.5) << ", most "
            << Percentile(shown.drawCalls, 1.0) << "\n";
    // An error that came after frames had been drawn overrides the runner's status, though its
    // results have already been written.
    if (!shown.error.empty()) {
        err << "nitrolanes: " << shown.error << "\n";
        return RaceRunner::EXIT_BAD_ARGUMENTS;
    }
    return status;
}
