// Cost of the UI phase (layout and draw list) on a busy screen of 500 elements: nested sliced
// panels, masked scrolling strips, icons and filled bars sharing one texture. Reports the time of a
// frame's UI phase in microseconds and heap allocations per frame, on an unchanged screen and with
// a tenth of the bars filling.

#include "bench/AllocationCounter.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int PANELS = 10;
constexpr int ROWS = 4;
constexpr int CELLS = 11; // per row: 10 panels x (a frame, a badge, 4 rows of 1 + 11) = 500 graphics

// Creates a child of parent holding one Image and returns it so the caller can set fill or aspect;
// the sprite is shared, so its texture is too.
Image* AddImage(Transform& parent, Vector2 at, Vector2 size, std::shared_ptr<Sprite> sprite, ImageType type)
{
    SceneObject* o = SceneObject::Create("Element", &parent);
    RectTransform& rt = RectTransform::Of(*o);
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    Image* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->type = type;
    return image;
}

// Builds the screen and returns its bars.
std::vector<Image*> BuildScreen()
{
    // One atlas backs each sprite, so elements differ in rectangle and border but not in texture.
    auto atlas = std::make_shared<Texture2D>(512, 512, TextureFormat::Rgba8, "atlas");
    auto cut = [&](Rect r, Vector4 border) {
        auto s = std::make_shared<Sprite>();
        s->texture = atlas;
        s->rect = r;
        s->border = border;
        return s;
    };
    // The 32-unit borders leave a 32 x 32 centre in the 96 x 96 panel; the bar's 20-unit borders
    // use up its full height of 40 and leave 32 of its 72 width.
    auto panel = cut({0, 0, 96, 96}, {32, 32, 32, 32});
    auto icon = cut({96, 0, 128, 128}, {});
    auto bar = cut({224, 0, 72, 40}, {20, 20, 20, 20});

    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    std::vector<Image*> bars;
    for (int p = 0; p < PANELS; ++p) {
        // Frames are 170 high at a step of 180, so they never overlap: centres run from -860 to
        // 760.
        Image* frame = AddImage(root->transform(), {0, float(p) * 180 - 860}, {1000, 170}, panel, ImageType::Sliced);
        // Panels 0, 3, 6 and 9 get a mask, so masked and unmasked content are both on the screen.
        if (p % 3 == 0)
            frame->gameObject().AddComponent<RectMask2D>();
        AddImage(frame->transform(), {-470, 70}, {48, 48}, icon, ImageType::Simple)->preserveAspect = true;
        for (int r = 0; r < ROWS; ++r) {
            Image* row = AddImage(frame->transform(), {0, float(r) * 40 - 60}, {980, 38}, bar, ImageType::Sliced);
            for (int c = 0; c < CELLS; ++c) {
                // Columns 3 and 7 are bars, giving 2 per row and 80 in all; the other nine cells
                // are icons.
                const bool isBar = c % 4 == 3;
                Image* cell = AddImage(row->transform(), {float(c) * 88 - 440, 0}, {80, 34}, isBar ? bar : icon,
                                       isBar ? ImageType::Filled : ImageType::Simple);
                if (isBar) {
                    // Column 3 fills horizontally and column 7 radially, so the two kinds
                    // alternate in the returned list.
                    cell->fillMethod = c % 8 == 3 ? FillMethod::Horizontal : FillMethod::Radial360;
                    cell->fillAmount = 0.6f;
                    bars.push_back(cell);
                } else {
                    cell->preserveAspect = true;
                }
            }
        }
    }
    return bars;
}

// Times UiSystem::Update alone with its own clock and allocation counter, because the benchmark's
// default time also covers the fill changes and bookkeeping in the loop.
void RunUiPhase(benchmark::State& state, bool filling)
{
    testing::TestRuntime rt;
    std::vector<Image*> bars = BuildScreen();
    // Two whole frames run first, so the cost of the first layout stays out of the figures.
    rt.Step(2);
    UiSystem& ui = rt.runtime().ui();
    std::uint64_t allocations = 0;
    double seconds = 0;
    std::int64_t frames = 0;
    float fill = 0;
    for (auto _ : state) {
        if (filling) {
            // Climbs by 0.01 a frame and returns to 0 once it has reached 1, so each frame's value
            // differs from the last.
            fill = fill >= 1 ? 0 : fill + 0.01f;
            // A step of 10 picks 8 of the 80 bars; even indices are column 3, so only horizontal
            // bars change.
            for (std::size_t i = 0; i < bars.size(); i += 10)
                bars[i]->fillAmount = fill;
        }
        // Read before the clock starts and again after it stops, so counting is not part of the
        // measured time.
        const std::uint64_t before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        ui.Update();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::AllocationCount() - before;
        ++frames;
        benchmark::DoNotOptimize(ui.drawList().vertices.data());
    }
    // The zero check avoids a division by zero if the loop never ran.
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / double(frames) : 0.0;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["elements"] = double(ui.drawList().items.size());
    state.counters["batches"] = double(ui.drawList().batches.size());
}

void BM_UiLayoutUnchanged(benchmark::State& state)
{
    RunUiPhase(state, false);
}
BENCHMARK(BM_UiLayoutUnchanged);

void BM_UiLayoutFillingBars(benchmark::State& state)
{
    RunUiPhase(state, true);
}
BENCHMARK(BM_UiLayoutFillingBars);

} // namespace
