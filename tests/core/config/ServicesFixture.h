#pragma once
// A runtime over the small table fixture in tests/data/config.

#include "engine/backend/headless/TestRuntime.h"

#include <string>

inline std::string ConfigFixtureDir()
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/")) + "/tests/data/config";
}

inline engine::testing::TestRuntimeOptions ConfigFixtureOptions()
{
    engine::testing::TestRuntimeOptions o;
    o.assetsDir = ConfigFixtureDir();
    return o;
}
