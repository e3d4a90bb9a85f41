#include "core/config/LevelPassData.h"

#include "engine/core/StaticReset.h"

static engine::StaticReset s_reset([] { LevelPassData::ClearToNull(); });

LevelPassData* LevelPassData::Instance()
{
    if (!_instance)
        _instance = std::make_unique<LevelPassData>();
    return _instance.get();
}

void LevelPassData::ClearToNull()
{
    _instance.reset();
}

void LevelPassData::Build(const LevelData& levelData)
{
    chapterId = 1;
    if (!levelData.levelChapters.empty() && !levelData.levelChapters[0].levels.empty())
        _curLevel = levelData.levelChapters[0].levels[0];
}
