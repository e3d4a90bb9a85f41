/*
 * Shows the goals of a lost level and offers two ways on: back to the garage to try again, or the
 * upgrade screen for the car in use. AfterShow starts the delayed reveal of the goal rows first
 * and then fills their texts, so the rows are written while still hidden. Again leaves the race
 * and is taken once; Upgrade opens its screen on top of this one without hiding it.
 */
#include "screens/FailDialog.h"

#include "screens/ResultScreens.h"
#include "screens/ScreenTexts.h"
#include "screens/UILevelInfoCon.h"

#include "garage/UIUpGradeDialog.h"
#include "race/cars/PlayerCarController.h"

#include "core/config/GameConfig.h"
#include "core/progress/CarManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

using results::Text;
using screens::SetShown;
using screens::SetText;

void FailDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _igFinshCurLevelMissionOne = &FindTran(PATH_TARGET1).gameObject();
    _igFinshCurLevelMissionTwo = &FindTran(PATH_TARGET2).gameObject();
    _igFinshCurLevelMissionThree = &FindTran(PATH_TARGET3).gameObject();
    _txtCurLevelMissionOne = &Find<engine::Text>(std::string(PATH_TARGET1) + "/Text");
    _txtCurLevelMissionTwo = &Find<engine::Text>(std::string(PATH_TARGET2) + "/Text");
    _txtCurLevelMissionThree = &Find<engine::Text>(std::string(PATH_TARGET3) + "/Text");
    _txtFailTitle = &Find<engine::Text>(PATH_TITLE);
    _txtUpgradeTitle = &Find<engine::Text>(PATH_HELP);
    _txtUpgradeMsg = &Find<engine::Text>(PATH_HELP_MSG);
    _btnUpgrade = &BindButton(PATH_UPGRADE);
    _textUpgrade = &Find<engine::Text>(std::string(PATH_UPGRADE) + "/Text");
    _btnAgain = &BindButton(PATH_AGAIN);
    _textAgain = &Find<engine::Text>(std::string(PATH_AGAIN) + "/Text");
}

void FailDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void FailDialog::AfterShow()
{
    UIDialog::AfterShow();
    // Cleared at each show, as an earlier press of Again leaves it set and would block the
    // buttons.
    _leaving = false;
    ShowOnTarget();
    SetText(_textUpgrade, Text(2012006));
    SetText(_textAgain, Text(2012003));
    SetText(_txtUpgradeTitle, Text(2012004));
    SetText(_txtUpgradeMsg, Text(2012005));
    SetText(_txtFailTitle, Text(2012002));
    const PlayerCarController* car = PlayerCarController::instance.get();
    // With no player car the force is reported as 0.
    StatManager::instance()->Event(StatEvent::EveryLevelFailForce, results::FloatText(car ? car->point : 0.0f));
    const Level& level = LevelPassData::Instance()->curLevel();
    UILevelInfoCon::instance()->ShowMainTargetUI(level, _txtCurLevelMissionOne.get());
    UILevelInfoCon::instance()->ShowExtraTaskUI(level, _txtCurLevelMissionTwo.get(), _txtCurLevelMissionThree.get());
}

void FailDialog::AfterHide()
{
    UIDialog::AfterHide();
}

void FailDialog::ShowOnTarget()
{
    SetShown(_igFinshCurLevelMissionOne, false);
    SetShown(_igFinshCurLevelMissionTwo, false);
    SetShown(_igFinshCurLevelMissionThree, false);
    // The tween counts a plain number from 0 to 1 as a timer; starting from 0 again gives a
    // repeated showing its full delay.
    _timeCount = 0.0f;
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, TARGET_DELAY)
        .SetTarget(*PanelGo())
        .OnComplete([this] {
            // The main goal takes row one, and extra tasks fill the rest: one task shows rows one
            // and two, two or more show all three. The count is read when the delay ends, not when
            // the screen opens.
            const std::size_t tasks = LevelPassData::Instance()->curLevel().extraTasks.size();
            SetShown(_igFinshCurLevelMissionOne, true);
            SetShown(_igFinshCurLevelMissionTwo, tasks >= 1);
            SetShown(_igFinshCurLevelMissionThree, tasks >= 2);
            // Coloured at the reveal, after AfterShow has handed these texts to UILevelInfoCon to
            // be filled.
            for (const auto& text : {_txtCurLevelMissionOne, _txtCurLevelMissionTwo, _txtCurLevelMissionThree})
                if (engine::Text* t = text.get())
                    t->color = GameConfig::ColorGrey;
        });
}

void FailDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    // Both buttons are dead once Again has been pressed, so the upgrade screen cannot open over a
    // scene that is being left.
    if (!IsVisble() || _leaving)
        return;
    if (btn == _btnAgain.get()) {
        // Taps after the first land on a scene being left: the way back is taken once.
        _leaving = true;
        results::PlayVoice([](UIAudio& a) -> const AudioClipRef& { return a.advance; });
        // Taken before Hide and BackMain, because the event is sent after them and must name the
        // level that was lost.
        const std::string label = results::ChosenLevelLabel();
        Hide();
        GameManagerEX::Instance()->BackMain(BackMainType::BackFromGameFail);
        StatManager::instance()->Event(StatEvent::EveryLevelFailClickContinue, label);
    } else if (btn == _btnUpgrade.get()) {
        results::PlayVoice([](UIAudio& a) -> const AudioClipRef& { return a.rollBack; });
        CarManager* cars = CarManager::Instance();
        try {
            // The upgrade screen is opened for the car in use, so the shown car is set before
            // DialogJudgeShow. It points at the catalogue's own entry. If the lookup throws, the
            // previous pointer stays, and neither the event nor the upgrade screen follows.
            cars->CurShowCarConfig = &cars->GetCarInfo(GameManagerEX::Instance()->CurUseVehicle());
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("FailDialog: no catalogue car for the car in use: ") + e.what());
            return;
        }
        StatManager::instance()->Event(StatEvent::EveryLevelFailClickUp, results::ChosenLevelLabel());
        // The back type tells the upgrade screen that it was opened from here.
        UIUpGradeDialog::Instance()->DialogJudgeShow(UIUpGradeDialogBackType::backFailDialog);
    }
}
