#pragma once
// What the tutorial overlay shows, layer by layer: the state its layout draws and tests read back.
// Texts are already looked up in the language table.

#include "tutorial/TutorialExplainPopupType.h"
#include "tutorial/TutorialPersonType.h"

#include <string>

// The swipe-hint areas of the first race.
enum class TutorialSwipeArea
{
    None,
    Left,
    Right,
    Jump
};

struct TutorialPanel
{
    // "Btn": a tap anywhere is the next story step.
    bool clickCatcher = false;

    // "Dialogue/DialoguePopup": one line by one speaker.
    bool dialogue = false;
    std::string discourse;
    std::string name;
    TutorialPersonType person = TutorialPersonType::Corra;

    // "LeftArea", "RightArea", "OnArea" and the hint box "GuideItem/UIBottom".
    TutorialSwipeArea swipeArea = TutorialSwipeArea::None;
    bool guideHint = false;
    std::string hint;

    // "ExplainPopup": a race mode or element explained, closed by its continue button.
    bool explainPopup = false;
    TutorialExplainPopupType explainType = TutorialExplainPopupType::ExplainItem_Overtake;
    std::string explainTitle;
    std::string explainContent;
    std::string continueText;

    // "ShowTipOvertake": the overtake combo tip and its draining bar.
    bool overtakeTip = false;
    std::string overtakeText;
    std::string comboNum;
    float comboFill = 0.0f;
};
