/*
 * Checks how the save folder is chosen from an optional override and the environment. Resolve gets
 * the environment as a lookup function, so each case supplies its own variables from a map and the
 * real environment plays no part. The override comes first, then XDG_DATA_HOME, then HOME; if none
 * can be used, the result is an empty path and one logged error.
 */
#include "engine/platform/SaveFolder.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SaveFolder;

TEST(SaveFolder, ResolvesFromTheOverrideThenTheEnvironment)
{
    struct Case
    {
        const char* name;
        std::optional<fs::path> dataDir;
        std::map<std::string, std::string> env;
        fs::path expected;
    };
    // The override is used without an added subfolder, while both environment routes append
    // "nitrolanes". A relative override is joined to the current folder and tidied, so
    // "saves/../here" ends as "here" below it. An XDG_DATA_HOME that is unset, empty or relative
    // is passed over in favour of HOME.
    const Case cases[] = {
        {"data dir wins", "/games/saves", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/games/saves"},
        {"relative data dir made absolute", "saves/../here", {}, fs::current_path() / "here"},
        {"xdg data home", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/nitrolanes"},
        {"xdg with a trailing slash", std::nullopt, {{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/nitrolanes"},
        {"home when xdg is unset", std::nullopt, {{"HOME", "/home/p"}}, "/home/p/.local/share/nitrolanes"},
        {"home when xdg is empty",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         "/home/p/.local/share/nitrolanes"},
        {"home when xdg is relative",
         std::nullopt,
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/nitrolanes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestRuntime rt;
        auto getEnv = [&](const char* name) -> const char* {
            // Null means unset, as with std::getenv, while an empty variable gives "". The pointer
            // belongs to the map, which outlives the call.
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SaveFolder::Resolve(c.dataDir, getEnv), c.expected);
        // Falling back to HOME is normal and must not log an error.
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
    }
}

TEST(SaveFolder, ReportsWhenThereIsNoFolder)
{
    struct Case
    {
        const char* name;
        std::optional<fs::path> dataDir;
        std::map<std::string, std::string> env;
        const char* reported;
    };
    // An empty override is an error in itself: the usable HOME beside it is not tried. A relative
    // HOME fails because nothing comes after it.
    const Case cases[] = {
        {"empty data dir", fs::path(), {{"HOME", "/home/p"}}, "--data-dir was given an empty folder name"},
        {"no environment", std::nullopt, {}, "no save folder"},
        {"relative home", std::nullopt, {{"HOME", "p"}}, "no save folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestRuntime rt;
        auto getEnv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        // The empty path is the only failure signal in the result, so a caller has to test for it
        // before use.
        EXPECT_TRUE(SaveFolder::Resolve(c.dataDir, getEnv).empty());
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u);
        EXPECT_TRUE(rt.log().Contains(c.reported, LogLevel::Error));
    }
}
