/*
 * Runs the gift car offer: it shows the captions and the remaining time, and lets a watched video
 * shorten the wait. AfterShow fills the panel with Back locked, and LoadingTime unlocks it after a
 * delay. A click on the video button starts a request whose callback, GetReward, lowers the number
 * of videos left, and ShowInfo turns that number into the stored cut step. Update has the progress
 * service write the countdown until the gift has ended.
 */
#include "garage/GiveVehiclePanel.h"

#include "garage/GetCarOrUpStarDialog.h"
#include "garage/MainDialog.h"
#include "garage/OfferTools.h"

#include "screens/ScreenTexts.h"
#include "services/StatManager.h"
#include "services/TarvoAdManager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/boot/Loading.h"
#include "core/config/GameConfig.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

using offers::Text;
using screens::SetShown;
using screens::SetText;

void GiveVehiclePanel::Init()
{
    UIDialog::Init();
    _textVehicleTips = &Find<engine::Text>(PATH_TIPS);
    _textCarName = &Find<engine::Text>(PATH_CAR_NAME);
    _textRemainTimeTips = &Find<engine::Text>(PATH_REMAIN);
    _btnWatchAd = &BindButton(PATH_VIDEO);
    _textBtnAdTips = &Find<engine::Text>(PATH_BTN_TEXT);
    _btnBack = &BindButton(PATH_BACK);
    // The grant closes the garage screens and opens the new-car popup; the panel is bound (and
    // preloaded) with every garage scene, so the lobby's countdown finds these set too.
    GameManagerEX::Instance()->giftCarScreens = {[] {
                                                     GiveVehiclePanel::Instance()->Hide();
                                                     MainDialog::Instance()->Hide();
                                                 },
                                                 [] { GetCarOrUpStarDialog::Instance()->ShowGetCar(); }};
}

void GiveVehiclePanel::AfterShow()
{
    UIDialog::AfterShow();
    SetText(_textVehicleTips, Text(2030001));
    SetText(_textCarName, Text(1001015));
    if (engine::Text* remain = _textRemainTimeTips.get())
        SetShown(&remain->gameObject(), true);
    // The delay can outlast the panel, so the callback holds its lifetime token and does nothing
    // once that has expired.
    TimerManager::Instance()->AddDelayInvoke(LOADING_TIME, [panel = PanelLifetime()] {
        if (!panel.expired())
            GiveVehiclePanel::Instance()->LoadingTime();
    });
    SetText(_textBtnAdTips, Text(2030003, std::to_string(CUT_HOURS)));
    // Back stays locked until LoadingTime, so the player can't leave while the loading screen is
    // still up.
    if (engine::Button* back = _btnBack.get())
        back->interactable = false;
    // The button needs both a video left in the allowance and one ready to play. The choice is
    // made once per show, and the show statistics count only a button that was really offered.
    const bool offered =
        GameManagerEX::Instance()->NowVideoCarGiftTime() > 0 && TarvoAdManager::Instance()->HaveVideo(VIDEO_PAGE);
    SetShown(_btnWatchAd, offered);
    if (offered) {
        StatManager::instance()->Event(StatEvent::ShowCutCarVideoTimeNum);
        StatManager::instance()->FirstEvent(StatEvent::ShowCutCarVideoTimePlayer);
    }
}

void GiveVehiclePanel::LoadingTime()
{
    if (engine::Button* back = _btnBack.get())
        back->interactable = true;
    Loading::Hide();
    GameConfig::CameraState = GarageCameraState::GiftCarShowCamera;
    if (PlayerPrefsTools::IsVehicleGiftTutorial())
        TutorialPlayDialog::Instance()->ShowTutorial(GIFT_TUTORIAL);
}

// The countdown is requested every frame, until the gift end is recorded.
void GiveVehiclePanel::Update()
{
    if (PlayerPrefsTools::IsVehicleGiftEnd())
        return;
    if (engine::Text* remain = _textRemainTimeTips.get())
        GameManagerEX::Instance()->GtrGiftTimeCountDown(*remain, false);
}

void GiveVehiclePanel::AfterHide()
{
    UIDialog::AfterHide();
    // Drops a request still pending, so that its callback does not pay a reward to a hidden panel.
    _video.Cancel();
}

void GiveVehiclePanel::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (!IsVisble())
        return;
    if (btn == _btnBack.get()) {
        Hide();
        MainDialog::Instance()->Show();
        GameConfig::CameraState = GarageCameraState::AnimationCamera;
    } else if (btn == _btnWatchAd.get()) {
        StatManager::instance()->Event(StatEvent::CliclCutCarVideoTimeNum);
        StatManager::instance()->FirstEvent(StatEvent::ClickCutCarVideoTimePlayer);
        // The allowance is touched in the callback alone, so a click by itself costs nothing.
        _video.Play(VIDEO_PAGE, *PanelGo(), [this] { GetReward(); });
    }
}

void GiveVehiclePanel::GetReward()
{
    GameManagerEX* progress = GameManagerEX::Instance();
    // Clamped at 0, which keeps a surplus callback from storing a negative number that ShowInfo
    // would reject.
    progress->SetNowVideoCarGiftTime(std::max(0, progress->NowVideoCarGiftTime() - 1));
    ShowInfo();
    StatManager::instance()->Event(StatEvent::FinishCutCarVideoTimeNum);
    StatManager::instance()->FirstEvent(StatEvent::FinishCutCarVideoTimePlayer);
}

// With 3 videos at the start, 1 left gives cut step 2 and 0 left gives step 3. A count outside 0
// to 3 leaves the stored step and the button as they are.
void GiveVehiclePanel::ShowInfo()
{
    constexpr int MAX_VIDEOS = 3;
    const int left = GameManagerEX::Instance()->NowVideoCarGiftTime();
    if (left < 0 || left > MAX_VIDEOS)
        return;
    PlayerPrefsTools::SetVideoCarCutTimeNum(MAX_VIDEOS - left);
    if (left == 0)
        SetShown(_btnWatchAd, false);
}
