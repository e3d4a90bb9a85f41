/*
 * Runs the common part of a briefing popup: it plays the clips named by the derived class, handles
 * the two buttons and keeps the list of reward cards. A derived class takes a number from
 * NextCardGeneration, loads its cards and passes each one with that number to AdoptCard. Hiding
 * the popup leads to Destroy, which empties the row and moves the number on.
 */
#include "screens/TaskExplainDialogBase.h"

#include "screens/UiVoice.h"

#include "garage/GarageCameraManager.h"

#include "core/config/GameConfig.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using screens::PlayUiVoice;

void TaskExplainDialogBase::Init()
{
    UIDialogBase::Init();
    _anim = &Find<engine::Animation>("");
    _textTaskMsg = &Find<engine::Text>("MiddlePart/ExplainPart/TargetInfoPart/TextTarget");
    _textRewardMsg = &Find<engine::Text>("MiddlePart/ExplainPart/RewardPart/TextReward");
    _textBtnNext = &Find<engine::Text>("MiddlePart/ButtonNext/Text");
    _vehicleCardReward = &FindTran(PATH_CARDS);
    _btnNext = &BindButton(PATH_NEXT);
    _btnBack = &BindButton(PATH_CLOSE);
}

void TaskExplainDialogBase::CanvasShowLogic()
{
    UIDialogBase::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(_animIn);
}

void TaskExplainDialogBase::CanvasHideLogic()
{
    UIDialogBase::CanvasHideLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(_animOut);
}

void TaskExplainDialogBase::AfterHide()
{
    UIDialogBase::AfterHide();
    Destroy();
}

void TaskExplainDialogBase::OnBtnClick(engine::Button* btn)
{
    UIDialogBase::OnBtnClick(btn);
    if (btn == _btnBack.get()) {
        PlayUiVoice(&UIAudio::rollBack);
        Hide();
    } else if (btn == _btnNext.get()) {
        PlayUiVoice(&UIAudio::advance);
        OpenVehicleSelection();
        GameConfig::CameraState = GarageCameraState::CarSelectCamera;
        GarageCameraManager::ShowCameraIfPresent();
    }
}

void TaskExplainDialogBase::Destroy()
{
    // Cards still loading are not in the list, so the counter has to turn them away: a card
    // started under 3 finds 4 here and is destroyed on arrival.
    ++_cardGeneration;
    for (engine::Ref<engine::SceneObject>& card : _caritems)
        if (engine::SceneObject* object = card.get())
            engine::Destroy(object);
    _caritems.clear();
}

// The caller must not touch the card after a false result, as it is either null or already handed
// to engine::Destroy.
bool TaskExplainDialogBase::AdoptCard(engine::SceneObject* card, std::uint32_t generation)
{
    if (!card)
        return false;
    // The briefing may have closed (or reopened) while the card was loading.
    if (generation != _cardGeneration || !_vehicleCardReward.get()) {
        engine::Destroy(card);
        return false;
    }
    _caritems.emplace_back(card);
    return true;
}
