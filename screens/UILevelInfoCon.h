#pragma once
// Turns a level's goal kind and numbers into the visible goal texts: the title, the main target line,
// the lines of the two extra tasks and the settlement's score. It fills the text widgets it is given,
// always from the level it is handed, and keeps no state.

#include "core/config/LevelData.h"

#include <string>

namespace engine {
class Text;
}

class UILevelInfoCon
{
public:
    static UILevelInfoCon* instance();

    // The map items pass isSpecial false, the briefing true.
    void ShowLevelInfoUI(const Level& level, engine::Text* _textTitle, bool isSpecial) const;
    void ShowMainTargetUI(const Level& level, engine::Text* text) const;
    void ShowExtraTaskUI(const Level& level, engine::Text* textone, engine::Text* texttwo) const;
    // The player car's score of the race just finished, rounded down.
    void ShowSettleLevelScore(const Level& level, engine::Text* _txtCurLevelScore) const;

    // Metres as kilometres with at most two decimals and no trailing zeros: 2500 gives "2.5".
    static std::string Kilometres(int metres);
    // The title's language id, or 0 when the kind leaves the title unchanged.
    static int TitleId(LevelModel model, bool isSpecial);
    // The score line for `point`, or empty when the level's kind leaves it unchanged.
    static std::string SettleScore(const Level& level, float point);
    // The main target line of the level, or empty when its kind has none.
    static std::string MainTarget(const Level& level);
    // The line of extra task `task`, shown on the first (`first`) or the second line; empty when the
    // task's kind leaves the line unchanged.
    static std::string ExtraTask(const LevelTask& task, bool first);
};
