#include "screens/EndlessTaskExplainDialog.h"

#include "garage/GarageCameraManager.h"
#include "garage/MainDialog.h"
#include "garage/UiCoinItem.h"
#include "screens/ScreenTexts.h"
#include "screens/UiVoice.h"
#include "screens/VehicleSeletDialog.h"

#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using screens::PlayUiVoice;
using screens::SetText;

void EndlessTaskExplainDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _textTitle = &Find<engine::Text>("MiddlePart/ExplainPart/TextLevelType");
    _textTaskMsg = &Find<engine::Text>("MiddlePart/ExplainPart/TargetInfoPart/TextTarget");
    _textRewardMsg = &Find<engine::Text>("MiddlePart/ExplainPart/RewardPart/TextReward");
    _textBtnNext = &Find<engine::Text>("MiddlePart/ButtonNext/Text");
    _textTaskTarget = &Find<engine::Text>("MiddlePart/ExplainPart/TargetInfoPart/Text");
    _vehicleCardReward = &FindTran(PATH_CARDS);
    _btnNext = &BindButton(PATH_NEXT);
    _btnBack = &BindButton(PATH_CLOSE);
}

void EndlessTaskExplainDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void EndlessTaskExplainDialog::CanvasHideLogic()
{
    UIDialog::CanvasHideLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_OUT);
}

void EndlessTaskExplainDialog::AfterShow()
{
    UIDialog::AfterShow();
    LanguageManager* language = LanguageManager::Instance();
    SetText(_textTitle, language->GetValue(2028001));
    SetText(_textTaskMsg, language->GetValue(2028002));
    SetText(_textRewardMsg, language->GetValue(2028003));
    SetText(_textBtnNext, language->GetValue(2028004));
    SetText(_textTaskTarget, language->GetValue(2028006));
    SetCarCardReward();
}

void EndlessTaskExplainDialog::AfterHide()
{
    UIDialog::AfterHide();
    Destroy();
}

void EndlessTaskExplainDialog::SetCarCardReward()
{
    const std::uint32_t generation = ++_cardGeneration;
    engine::Assets::InstantiateAsync(Coin_ITEM, _vehicleCardReward.get(),
                                     [this, generation](engine::SceneObject* card) {
                                         if (!card)
                                             return;
                                         // A card for a showing that has ended is not kept.
                                         if (generation != _cardGeneration || !_vehicleCardReward.get()) {
                                             engine::Destroy(card);
                                             return;
                                         }
                                         _caritems.emplace_back(card);
                                         if (UiCoinItem* item = card->GetComponent<UiCoinItem>())
                                             item->ShowMoreCardInfo();
                                     });
}

void EndlessTaskExplainDialog::Destroy()
{
    ++_cardGeneration;
    for (engine::Ref<engine::SceneObject>& card : _caritems)
        if (engine::SceneObject* object = card.get())
            engine::Destroy(object);
    _caritems.clear();
}

void EndlessTaskExplainDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (btn == _btnBack.get()) {
        PlayUiVoice(&UIAudio::rollBack);
        Hide();
    } else if (btn == _btnNext.get()) {
        PlayUiVoice(&UIAudio::advance);
        MainDialog::Instance()->Hide();
        Hide();
        VehicleSeletDialog::Instance()->SetEndlessMode();
        GameConfig::CameraState = GarageCameraState::CarSelectCamera;
        GarageCameraManager::ShowCameraIfPresent();
    }
}
