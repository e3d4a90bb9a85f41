/*
 * Builds the table store and answers typed lookups in it. The constructor loads four tables in
 * turn into maps and gathers their faults in one list; the ContentHelp functions fetch the store
 * through Instance and choose the map to search. The references they return point into those maps,
 * so they end with the store when ClearToNull runs.
 */
#include "core/config/ContentManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

static engine::StaticReset s_reset([] { ContentManager::ClearToNull(); });

ContentManager* ContentManager::Instance()
{
    if (_instance)
        return _instance.get();
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance)
        _instance.reset(new ContentManager());
    return _instance.get();
}

// A table that cannot be read becomes an empty map with one error, and the next tables still load.
ContentManager::ContentManager()
{
    _carDebris = ReadDateTableToDic<LevelCarDebrisContent>(LEVEL_CAR_DEBRIS_PATH, _loadErrors);
    _chestTreasure = ReadDateTableToDic<ChestTreasureContent>(CHEST_TREASURE_PATH, _loadErrors);
    _carProperty = ReadDateTableToDic<CarPropertyContent>(CAR_PROPERTY_PATH, _loadErrors);
    _fx = ReadDateTableToDic<FXContent>(FX_PATH, _loadErrors);
    // Faults stay in the list after logging, because IsComplete tests it.
    for (const auto& error : _loadErrors)
        engine::Log::Error(error);
}

std::string ContentManager::LoadTableText(const std::string& path)
{
    auto text = engine::Assets::LoadText(path);
    if (!text)
        throw ConfigError(path + "读取失败！检查路径Resources/" + path);
    return *text;
}

const LevelCarDebrisContent& ContentHelp::FindLevelCarDebrisContent(int levelid)
{
    return ContentManager::FindContent(levelid, ContentManager::Instance()->DicCarDbrisContents());
}

const ChestTreasureContent& ContentHelp::FindChestTreasureContent(int index)
{
    return ContentManager::FindContent(index, ContentManager::Instance()->DicChestTreasureContents());
}

const CarPropertyContent& ContentHelp::FindCarPropertyContent(int carId)
{
    return ContentManager::FindContent(carId, ContentManager::Instance()->DicCarPropertyContents());
}
