/*
 * Keeps one shared record of the chosen chapter and level, made on first use and dropped by
 * ClearToNull, after which earlier pointers to it are dead. It can be filled from the level data
 * or, for the test screen, bypassed by handing levels straight to the buttons.
 */
#include "core/config/LevelPassData.h"

#include "devtools/LevelTest.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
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

// Without a first level the chapter still becomes 1, but the current level stays as it was.
void LevelPassData::Build(const LevelData& levelData)
{
    chapterId = 1;
    if (!levelData.levelChapters.empty() && !levelData.levelChapters[0].levels.empty())
        _curLevel = levelData.levelChapters[0].levels[0];
}

bool LevelPassData::InitBuild(engine::Transform& parent)
{
    auto chapter = engine::Assets::Load<LevelChapter>(TEST_CHAPTER);
    if (!chapter) {
        engine::Log::Error(std::string("level test: the chapter '") + TEST_CHAPTER + "' does not load");
        return false;
    }
    const auto buttons = parent.gameObject().GetComponentsInChildren<LevelTest>();
    // Checked before the loop assigns anything; surplus levels are fine and stay unused.
    if (buttons.size() > chapter->levels.size()) {
        engine::Log::Error(std::string("level test: '") + TEST_CHAPTER + "' has " +
                           std::to_string(chapter->levels.size()) + " levels for " + std::to_string(buttons.size()) +
                           " buttons");
        return false;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->level = chapter->levels[i];
    return true;
}
