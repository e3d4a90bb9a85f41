#pragma once
// Shared by the progress tests: the fixture assets folder (three cars, their upgrade rows, the
// reward tables and two garage models), a level data made to measure, and runs of the game that
// start from a given durable store, as a restart after a crash would.

#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>
#include <variant>

namespace progresstest {

inline std::filesystem::path FixtureDir()
{
    return (std::filesystem::path(__FILE__).parent_path() / "../../data/progress").lexically_normal();
}

inline engine::testing::TestRuntimeOptions Options(engine::DateTime localStart = {2026, 6, 1, 12, 0, 0, 0},
                                                   int utcOffsetMinutes = 0)
{
    engine::testing::TestRuntimeOptions options;
    options.assetsDir = FixtureDir().string();
    options.startDate = localStart;
    options.utcOffsetMinutes = utcOffsetMinutes;
    return options;
}

// Chapters with the given numbers of levels; levels listed in `bosses` as {chapter, level} are
// boss levels, and every level has `tasks` extra tasks.
inline std::shared_ptr<LevelData> MakeLevelData(std::initializer_list<int> levelCounts,
                                                std::set<std::pair<int, int>> bosses = {}, int tasks = 2)
{
    auto data = std::make_shared<LevelData>();
    int index = 0;
    int chapterId = 0;
    for (int count : levelCounts) {
        LevelChapter chapter;
        chapter.ChapterID = ++chapterId;
        for (int id = 1; id <= count; ++id) {
            Level level;
            level.levelId = id;
            level.levelIndex = ++index;
            level.levelType = bosses.count({chapterId, id}) ? LevelType::Boss : LevelType::normal;
            level.extraTasks.resize(std::size_t(tasks));
            chapter.levels.push_back(level);
        }
        data->levelChapters.push_back(chapter);
    }
    data->initialForce = 100;
    data->minAccelera = 10;
    data->acceleraParameter = 2;
    data->minSpeed = 150;
    data->speedParameter = 0.5f;
    data->minNitrogenTime = 3;
    data->nitrogenParameter = 4;
    data->minSheildTime = 10;
    data->sheildParameter = 0.3f;
    return data;
}

// Puts the catalogue and the level data where the boot step puts them.
inline void LoadData(std::shared_ptr<LevelData> levels = MakeLevelData({6, 10, 10}))
{
    auto cars = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
    ASSERT_TRUE(cars) << "fixture catalogue";
    CarManager::Instance()->CarConfigSum = cars;
    GameManagerEX::Instance()->curLevelData = std::move(levels);
}

inline void Seed(engine::KeyValueStore& store, const engine::StoreValues& values)
{
    for (const auto& [key, value] : values)
        std::visit(
            [&, &k = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>)
                    store.SetInt(k, v);
                else if constexpr (std::is_same_v<V, float>)
                    store.SetFloat(k, v);
                else
                    store.SetString(k, v);
            },
            value);
    store.Save();
}

// A store whose n-th save from now never happens, nor any after it: the process died there.
class DyingStore : public engine::MemoryStore
{
public:
    int dieAtSave = 0; // 0: never
    int saves = 0;

protected:
    bool Persist(const engine::StoreValues& values) override
    {
        ++saves;
        if (_dead || (dieAtSave > 0 && saves >= dieAtSave)) {
            _dead = true;
            return false;
        }
        return MemoryStore::Persist(values);
    }

private:
    bool _dead = false;
};

// One run of the game: a fresh runtime whose store holds `durable`, with the data loaded and the
// progress service built, as the boot step leaves it.
class Session
{
public:
    explicit Session(const engine::StoreValues& durable = {}, engine::testing::TestRuntimeOptions options = Options(),
                     bool build = true)
        : rt(options)
    {
        auto owned = std::make_unique<DyingStore>();
        store = owned.get();
        rt.runtime().SetStore(std::move(owned));
        Seed(*store, durable);
        LoadData();
        if (build)
            progress()->Build();
    }

    GameManagerEX* progress() { return GameManagerEX::Instance(); }
    CarManager* cars() { return CarManager::Instance(); }
    CarConfig& car(int id) { return cars()->GetCarInfo(id); }
    std::int64_t now() { return rt.runtime().clock().UnixSeconds(); }
    engine::KeyValueStore& values() { return *store; }

    engine::testing::TestRuntime rt;
    DyingStore* store = nullptr;
};

} // namespace progresstest
