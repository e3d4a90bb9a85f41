/*
 * Shows one car in a tip and leads on according to the button tapped. OnShow stores the car, opens
 * the panel and sets the picture; AfterShow writes the texts and sets the picture as well, for a
 * panel that was not ready earlier. Both buttons hide the tip, but only Go also closes the chest
 * screen and leaves through GameManagerEX.
 */
#include "garage/SynthesisNewCarTipDialog.h"

#include "garage/CardFill.h"
#include "garage/ChestDialog.h"

#include "screens/ScreenTexts.h"

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/config/LanguageManager.h"
#include "core/progress/GameManagerEX.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

using screens::SetText;

void SynthesisNewCarTipDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _btnOnclick = &BindButton(PATH_GO);
    _btnBack = &BindButton(PATH_BACK);
    _imageVehicle = &Find<engine::Image>(PATH_IMAGE);
    _txtTitle = &Find<engine::Text>(PATH_TITLE);
    _txtMsg = &Find<engine::Text>(PATH_MSG);
    _txtBtnOnclick = &Find<engine::Text>(std::string(PATH_GO) + "/Text");
}

void SynthesisNewCarTipDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void SynthesisNewCarTipDialog::AfterShow()
{
    UIDialog::AfterShow();
    LanguageManager* texts = LanguageManager::Instance();
    SetText(_txtTitle, texts->GetValue(2025001));
    SetText(_txtMsg, texts->GetValue(2025002));
    SetText(_txtBtnOnclick, texts->GetValue(2025003));
    ShowPicture();
}

void SynthesisNewCarTipDialog::ShowPicture()
{
    engine::Image* image = _imageVehicle.get();
    // Does nothing until both the image and the car are known, so it can be called from either
    // side of the show.
    if (image && _carConfig)
        image->sprite = cards::CarPicture(*_carConfig);
}

void SynthesisNewCarTipDialog::OnShow(CarConfig* carConfig)
{
    // Kept before the show: a panel still being made shows the picture when it arrives.
    _carConfig = carConfig;
    // Handed over here already, before the player chooses, so the car is in place when Go leads to
    // the garage.
    GameManagerEX::Instance()->backVehicleInfoCarConfig = carConfig;
    Show(true, 0);
    // Needed for a tip that is already up for another car, whose picture would otherwise stay.
    ShowPicture();
}

void SynthesisNewCarTipDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (!IsVisble())
        return;
    AudioManager* audio = AudioManager::instance.get();
    // Without an audio manager the tap is silent, but its action still runs.
    UIAudio* sounds = audio ? audio->uiAudio.get() : nullptr;
    if (btn == _btnOnclick.get()) {
        if (sounds)
            sounds->PlayUIVoice(sounds->advance, false);
        Hide();
        ChestDialog::Instance()->Hide();
        GameManagerEX::Instance()->BackMain(BackMainType::BackSynthesisNewCar);
    } else if (btn == _btnBack.get()) {
        if (sounds)
            sounds->PlayUIVoice(sounds->rollBack, false);
        Hide();
        // The chest screen stays open on this path, so it has to be told that the tip is done.
        ChestDialog::Instance()->SetBtnClickNum();
    }
}
