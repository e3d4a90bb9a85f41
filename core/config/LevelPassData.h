#pragma once
// Holder of the chapter and level chosen in the menus; the race scene and the result screens
// read it. Chapter 0 is the tutorial.

#include "core/config/LevelData.h"

#include <memory>
#include <string>

namespace engine {
class Transform;
}

class LevelPassData
{
public:
    static LevelPassData* Instance();
    static void ClearToNull();

    int chapterId = 0;
    const Level& curLevel() const { return _curLevel; }
    void SetCurLevel(const Level& level) { _curLevel = level; }

    static constexpr const char* TEST_CHAPTER = "LevelChapter1";

    // Chapter 1, level 1 of the given level data.
    void Build(const LevelData& levelData);
    // The level-test screen: the i-th level-test button under `parent` gets level i of the chapter
    // asset "LevelChapter1". False, with no button changed and the reason logged, when the asset does
    // not load or has fewer levels than there are buttons.
    bool InitBuild(engine::Transform& parent);

private:
    static inline std::unique_ptr<LevelPassData> _instance;
    Level _curLevel;
};
