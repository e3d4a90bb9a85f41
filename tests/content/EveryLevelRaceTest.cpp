// Every shipped level raced to its end by the autopilot with the starter car, one chapter per
// test so the chapters race side by side; each reports how many of its levels were won.

#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "devtools/RaceRunner.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// "C-L" names of one chapter's levels, or of the endless levels for chapter 0.
std::vector<std::string> LevelsOf(std::size_t chapter)
{
    engine::testing::TestRuntime rt;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    std::vector<std::string> names;
    if (!data)
        return names;
    if (chapter == 0) {
        for (std::size_t e = 0; e < data->endlessModeLevel.size(); ++e)
            names.push_back("endless-" + std::to_string(e + 1));
        names.push_back("tutorial");
    } else if (chapter <= data->levelChapters.size()) {
        for (std::size_t l = 0; l < data->levelChapters[chapter - 1].levels.size(); ++l)
            names.push_back(std::to_string(chapter) + "-" + std::to_string(l + 1));
    }
    return names;
}

constexpr double ENDLESS_RUN_LIMIT = 900.0; // seconds of simulated time

class EveryLevel : public ::testing::TestWithParam<std::size_t>
{};

TEST_P(EveryLevel, EndsUnderTheAutopilotWithACleanLog)
{
    const std::vector<std::string> levels = LevelsOf(GetParam());
    ASSERT_FALSE(levels.empty());
    int won = 0;
    for (const std::string& level : levels) {
        RaceRunOptions options;
        options.level = level;
        options.headless = true;
        options.autopilot = true;
        // An endless run lasts as long as time pickups and overtakes keep adding to its clock.
        if (level.starts_with("endless"))
            options.maxSeconds = ENDLESS_RUN_LIMIT;
        RaceRunner runner(options);
        std::ostringstream out, err;
        EXPECT_EQ(runner.Run(out, err), RaceRunner::EXIT_ENDED) << level << "\n" << out.str() << err.str();
        EXPECT_EQ(runner.result().errors, 0u) << level << "\n" << err.str();
        won += runner.result().won ? 1 : 0;
    }
    std::cout << (GetParam() ? "chapter " + std::to_string(GetParam()) : std::string("endless and tutorial"))
              << ": won " << won << " of " << levels.size() << " levels with the starter car and the autopilot\n";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::Range<std::size_t>(0, 8), [](const auto& info) {
    return info.param ? "Chapter" + std::to_string(info.param) : std::string("EndlessAndTutorial");
});

} // namespace
