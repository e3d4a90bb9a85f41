#pragma once
// Turns a level's goal kind and numbers into the visible goal texts: the main target line and the
// lines of the two extra tasks. It fills the text widgets it is given and keeps no state.

#include "core/config/LevelData.h"

#include <string>

namespace engine {
class Text;
}

class UILevelInfoCon
{
public:
    static UILevelInfoCon* instance();

    void ShowMainTargetUI(const Level& level, engine::Text* text) const;
    void ShowExtraTaskUI(const Level& level, engine::Text* textone, engine::Text* texttwo) const;
    // The score of the race just finished, for the goal kinds that score; the others leave it as is.
    void ShowSettleLevelScore(const Level& level, engine::Text* text) const;

    // Metres as kilometres with at most two decimals and no trailing zeros: 2500 gives "2.5".
    static std::string Kilometres(int metres);
    // The main target line of the level, or empty when its kind has none.
    static std::string MainTarget(const Level& level);
    // The line of extra task `task`, shown on the first (`first`) or the second line; empty when the
    // task's kind leaves the line unchanged.
    static std::string ExtraTask(const LevelTask& task, bool first);
};
