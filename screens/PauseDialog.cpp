/*
 * Shows the level's goals over a halted race and leads either back into it or out to the main
 * screens. Each opening writes the texts and clears the marks first, then colours the rows from
 * the saved record, with endless mode handled apart. The dialog does not stop time itself: it
 * relies on timeScaleBeforePause having been set by the time Resume puts that scale back, while
 * Quit ignores it.
 */
#include "screens/PauseDialog.h"

#include "screens/GamePlayDialog.h"
#include "screens/ScreenTexts.h"
#include "screens/UILevelInfoCon.h"
#include "screens/UiVoice.h"

#include "race/flow/GameManager.h"
#include "services/StatManager.h"

#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerData.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

using screens::LanguageText;
using screens::PlayUiVoice;
using screens::SetShown;
using screens::SetText;

namespace {

// An unset reference is skipped, so callers need no check of their own.
void Colour(const engine::Ref<engine::Text>& text, engine::Color colour)
{
    if (engine::Text* t = text.get())
        t->color = colour;
}

} // namespace

void PauseDialog::Init()
{
    UIDialog::Init();
    const std::string text = "/Text";
    const std::string flag = "/Text/ImageFlag/ImageFlagHight";
    _textTitle = &Find<engine::Text>(PATH_TITLE);
    _textMainTarget = &Find<engine::Text>(std::string(PATH_TARGET1) + text);
    _textMinorTargetOne = &Find<engine::Text>(std::string(PATH_TARGET2) + text);
    _textMinorTargetTwo = &Find<engine::Text>(std::string(PATH_TARGET3) + text);
    _textRecover = &Find<engine::Text>(std::string(PATH_RECOVER) + text);
    _textQuit = &Find<engine::Text>(std::string(PATH_QUIT) + text);
    // These three are the highlighted flags nested under each row's text, not the rows; the rows
    // are the _part members below. Hiding a row therefore hides its flag too, whatever the flag's
    // own state.
    _mainTarget = &FindTran(std::string(PATH_TARGET1) + flag).gameObject();
    _minorTargetOne = &FindTran(std::string(PATH_TARGET2) + flag).gameObject();
    _minorTargetTwo = &FindTran(std::string(PATH_TARGET3) + flag).gameObject();
    _partTarget = &FindTran(PATH_TARGET1).gameObject();
    _partTargetOne = &FindTran(PATH_TARGET2).gameObject();
    _partTargetTwo = &FindTran(PATH_TARGET3).gameObject();
    _btnRecover = &BindButton(PATH_RECOVER);
    _btnQuit = &BindButton(PATH_QUIT);
    _UIBlack = &Find<engine::Image>("UIBlack");
}

void PauseDialog::AfterShow()
{
    UIDialog::AfterShow();
    SetText(_textTitle, LanguageText(2009001));
    // The backdrop catches touches only while the dialog is open; AfterHide lets them through
    // again.
    if (engine::Image* black = _UIBlack.get())
        black->raycastTarget = true;
    // Has to come before the rows are marked, because it switches all three flags off and would
    // wipe marks set earlier.
    ShowLevelTargetInfo();
    GameManager* race = GameManager::instance.get();
    // Endless mode has one goal row, shown green and flagged without looking at any saved record.
    if (race && race->level.model == LevelModel::EndlessMode) {
        SetShown(_partTarget, true);
        SetShown(_partTargetOne, false);
        SetShown(_partTargetTwo, false);
        Colour(_textMainTarget, GameConfig::colorFlagGreen);
        SetShown(_mainTarget, true);
    } else {
        // The running race names the level; without one, the level chosen in LevelPassData stands
        // in. The chapter comes from LevelPassData in both cases.
        const int levelId = race ? race->level.levelId : LevelPassData::Instance()->curLevel().levelId;
        ShowOnTarget(GameManagerEX::Instance()->GetLevalData(LevelPassData::Instance()->chapterId, levelId));
    }
    if (race)
        AudioUtility::SpecialStopOrRecoverMusic(true, 0.0f);
}

void PauseDialog::ShowLevelTargetInfo()
{
    SetShown(_mainTarget, false);
    SetShown(_minorTargetOne, false);
    SetShown(_minorTargetTwo, false);
    SetText(_textRecover, LanguageText(2009002));
    SetText(_textQuit, LanguageText(2009003));
    const Level& level = LevelPassData::Instance()->curLevel();
    UILevelInfoCon::instance()->ShowMainTargetUI(level, _textMainTarget.get());
    // In endless mode the two extra texts keep their old content, which does no harm as AfterShow
    // hides their rows.
    if (level.model != LevelModel::EndlessMode)
        UILevelInfoCon::instance()->ShowExtraTaskUI(level, _textMinorTargetOne.get(), _textMinorTargetTwo.get());
}

void PauseDialog::ShowOnTarget(const LevalData* levaldata)
{
    // The row count follows the level's own tasks, not the record: one extra task shows the second
    // row and hides the third.
    const std::size_t tasks = LevelPassData::Instance()->curLevel().extraTasks.size();
    SetShown(_partTarget, true);
    SetShown(_partTargetOne, tasks >= 1);
    SetShown(_partTargetTwo, tasks >= 2);
    // No flag is touched here, so the rows stay unmarked only because ShowLevelTargetInfo has
    // already hidden the flags.
    if (!levaldata) {
        Colour(_textMainTarget, GameConfig::ColorGrey);
        Colour(_textMinorTargetOne, GameConfig::ColorGrey);
        Colour(_textMinorTargetTwo, GameConfig::ColorGrey);
        return;
    }
    // Having a record is enough for the main goal, while an extra task needs the value 1. With
    // task1 = 1 and task2 = 0 the second row is green and flagged, the third grey.
    Colour(_textMainTarget, GameConfig::colorFlagGreen);
    SetShown(_mainTarget, true);
    Colour(_textMinorTargetOne, levaldata->task1 == 1 ? GameConfig::colorFlagGreen : GameConfig::ColorGrey);
    SetShown(_minorTargetOne, levaldata->task1 == 1);
    Colour(_textMinorTargetTwo, levaldata->task2 == 1 ? GameConfig::colorFlagGreen : GameConfig::ColorGrey);
    SetShown(_minorTargetTwo, levaldata->task2 == 1);
}

void PauseDialog::AfterHide()
{
    UIDialog::AfterHide();
    if (engine::Image* black = _UIBlack.get())
        black->raycastTarget = false;
}

void PauseDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    // Drops a click that arrives while the dialog is not visible, so it cannot change the time
    // scale or leave the race.
    if (!IsVisble())
        return;
    if (btn == _btnQuit.get())
        Quit();
    else if (btn == _btnRecover.get())
        Resume();
}

void PauseDialog::Resume()
{
    PlayUiVoice(&UIAudio::advance);
    // Restores the stored scale instead of 1: a race paused at 0.5 goes on at 0.5.
    engine::Time::SetTimeScale(timeScaleBeforePause);
    Hide();
    if (GameManager::instance)
        AudioUtility::SpecialStopOrRecoverMusic(false, 0.0f);
}

void PauseDialog::Quit()
{
    PlayUiVoice(&UIAudio::rollBack);
    // Normal speed, not the stored scale, since the screens that follow must not inherit a frozen
    // or slowed race.
    engine::Time::SetTimeScale(1.0f);
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelMidWayExitPlayer);
    StatManager::instance()->Event(StatEvent::EveryLevelMidWayExitNum);
    // The HUD takes its own routines and markers down as it hides; routines of other screens go on.
    GamePlayDialog::Instance()->Hide();
    Hide();
    // The way back depends on the mode: leaving an endless run uses the same return type as
    // completing one, any other level the pause type.
    const bool endless = LevelPassData::Instance()->curLevel().model == LevelModel::EndlessMode;
    GameManagerEX::Instance()->BackMain(endless ? BackMainType::BackFromGameEndlessModeComplete
                                                : BackMainType::BackFromGamePause);
    AudioUtility::PalyMusic();
}
