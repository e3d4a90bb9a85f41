#pragma once
// Shared by the wiring tests: the fixture assets folder of templates, clips, controllers, sounds and
// mixers (found from this file's own path, since the tests run in the build tree).

#include "engine/backend/headless/TestRuntime.h"

#include <filesystem>

namespace wiringtest {

inline engine::testing::TestRuntimeOptions FixtureOptions()
{
    engine::testing::TestRuntimeOptions options;
    options.assetsDir =
        (std::filesystem::path(__FILE__).parent_path() / "../../data/wiring").lexically_normal().string();
    return options;
}

} // namespace wiringtest
