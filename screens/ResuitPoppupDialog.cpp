/*
 * Fills the end-of-race banner from two sources, a direct ShowResult call and the race manager's
 * finish event, which AfterShow subscribes to. Both end in Instance_onRaceFinished, so the second
 * merely writes the message again. AfterShow hides the message part, which is why ShowResult calls
 * Show before it fills in the text.
 */
#include "screens/ResuitPoppupDialog.h"

#include "screens/ScreenTexts.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"

#include "core/config/LanguageManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

using screens::SetShown;
using screens::SetText;

void ResuitPoppupDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    stateComplete = &FindTran(PATH_STATE).gameObject();
    _textMsg = &Find<engine::Text>(PATH_TEXT1);
    _textMsg1 = &Find<engine::Text>(PATH_TEXT2);
    _textMsg2 = &Find<engine::Text>(PATH_TEXT3);
}

void ResuitPoppupDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void ResuitPoppupDialog::AfterShow()
{
    UIDialog::AfterShow();
    SubscribeRace();
    // Keeps the message of an earlier race out of sight until a new result arrives.
    SetShown(stateComplete, false);
}

void ResuitPoppupDialog::AfterHide()
{
    UIDialog::AfterHide();
}

// One subscription per race manager: a popup shown again in the same race does not answer twice.
void ResuitPoppupDialog::SubscribeRace()
{
    GameManager* race = GameManager::instance.get();
    if (!race || race == _subscribedRace.get())
        return;
    _subscribedRace = race;
    _raceFinished =
        race->onRaceFinished.Subscribe(race->GetLifetime(), [this](bool result) { Instance_onRaceFinished(result); });
}

void ResuitPoppupDialog::ShowResult(bool result)
{
    Show();
    if (IsVisble())
        Instance_onRaceFinished(result);
}

void ResuitPoppupDialog::Instance_onRaceFinished(bool obj)
{
    if (!HasPanel())
        return;
    std::string msg;
    GameManager* race = GameManager::instance.get();
    PlayerCarController* car = PlayerCarController::instance.get();
    // In a Race level the place replaces the result, so `obj` plays no part. Without a race
    // manager or a player car the text falls back to completed or failed.
    if (race && car && race->level.model == LevelModel::Race)
        msg = LanguageManager::Instance()->GetValueToFormat(TEXT_PLACE, {std::to_string(car->place)});
    else
        msg = LanguageManager::Instance()->GetValue(obj ? TEXT_COMPLETE : TEXT_FAIL);
    SetText(_textMsg, msg);
    SetText(_textMsg1, msg);
    SetText(_textMsg2, msg);
    ShowCompleteOrFail(false);
}

void ResuitPoppupDialog::ShowCompleteOrFail(bool /*isWin*/)
{
    // Win and failure share this one part and differ only in the text, so the argument has no
    // effect.
    SetShown(stateComplete, true);
}

std::string ResuitPoppupDialog::message() const
{
    const engine::SceneObject* state = stateComplete.get();
    const engine::Text* text = _textMsg.get();
    // The label keeps its old text while hidden, so the part's active state decides whether there
    // is a message.
    return state && text && state->activeSelf() ? text->text : std::string();
}
