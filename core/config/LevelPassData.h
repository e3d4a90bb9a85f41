#pragma once
// Holder of the chapter and level chosen in the menus; the race scene and the result screens
// read it. Chapter 0 is the tutorial.

#include "core/config/LevelData.h"

#include <memory>

class LevelPassData
{
public:
    static LevelPassData* Instance();
    static void ClearToNull();

    int chapterId = 0;
    const Level& curLevel() const { return _curLevel; }
    void SetCurLevel(const Level& level) { _curLevel = level; }

    // Chapter 1, level 1 of the given level data.
    void Build(const LevelData& levelData);

private:
    static inline std::unique_ptr<LevelPassData> _instance;
    Level _curLevel;
};
