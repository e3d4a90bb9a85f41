/*
 * Provides the fixture location, the runtime options that point at it, and a wide sample record
 * for the asset tests. FixtureOptions carries the folder into a TestRuntime, whose asset manager
 * then reads from it. Tuning and Lane describe their JSON shape through Fields, where each call
 * pairs a key with the member it is bound to, and the EnumNames table gives Mode its spelled
 * values.
 */
#pragma once
// Shared by the asset tests: the fixture assets folder (found from this file's own path, since the
// tests run in the build tree) and the designer-style record the fixture files hold.

#include "engine/assets/Archive.h"
#include "engine/backend/headless/TestRuntime.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assettest {

inline std::filesystem::path FixtureDir()
{
    // The normalization is purely textual: tests/engine/assets joined with ../../data/assets
    // becomes tests/data/assets. Moving this header to another depth means changing the relative
    // part.
    return (std::filesystem::path(__FILE__).parent_path() / "../../data/assets").lexically_normal();
}

inline engine::testing::TestRuntimeOptions FixtureOptions(std::filesystem::path dir = FixtureDir())
{
    engine::testing::TestRuntimeOptions options;
    options.assetsDir = dir.string();
    return options;
}

enum class Mode
{
    Distance = 0,
    Time = 1,
    Race = 2
};

// Unlike Mode, this enum is given no EnumNames table here, so the record covers both kinds.
enum class Plain
{
    A,
    B
};

struct Lane
{
    float x = 0;
    float speedLimit = 60;

    void Fields(engine::Archive& a)
    {
        a("x", x);
        a("speedLimit", speedLimit);
    }
};

struct Tuning
{
    bool enabled = false;
    int count = 7;
    std::int64_t stamp = 0;
    float speed = 1.5f;
    double precise = 0;
    std::string title = "default";
    Mode mode = Mode::Distance;
    Mode modeByNumber = Mode::Distance;
    Plain plain = Plain::A;
    engine::Vector2 size;
    engine::Vector3 offset;
    engine::Vector2Int cell;
    engine::Quaternion turn;
    engine::Quaternion exact;
    engine::Color tint;
    engine::Color shade;
    std::vector<Lane> lanes;
    std::vector<int> steps;
    std::vector<bool> flags;
    std::map<std::string, float> weights;
    // The record refers to its own type, which lets a test follow the reference and compare the
    // result with the record it started from.
    engine::AssetRef<Tuning> next;
    int untouched = 42;

    void Fields(engine::Archive& a)
    {
        a("enabled", enabled);
        a("count", count);
        a("stamp", stamp);
        a("speed", speed);
        a("precise", precise);
        a("title", title);
        a("mode", mode);
        a("modeByNumber", modeByNumber);
        a("plain", plain);
        a("size", size);
        a("offset", offset);
        a("cell", cell);
        a("turn", turn);
        a("exact", exact);
        a("tint", tint);
        a("shade", shade);
        a("lanes", lanes);
        a("steps", steps);
        a("flags", flags);
        a("weights", weights);
        a("next", next);
        a("untouched", untouched);
    }
};

} // namespace assettest

// Specialized at global scope with a qualified name because the primary template belongs to
// engine, while Mode belongs to assettest. A new enumerator needs a row here to get a name.
template <> struct engine::EnumNames<assettest::Mode>
{
    static constexpr std::pair<assettest::Mode, std::string_view> values[] = {
        {assettest::Mode::Distance, "Distance"}, {assettest::Mode::Time, "Time"}, {assettest::Mode::Race, "Race"}};
};
