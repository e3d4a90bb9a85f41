/*
 * Runs one panel for two kinds of shortage: the kind given to ShowTip is stored and from then on
 * decides the texts, the buttons and where Go and Back lead. ShowTip opens the panel and AfterShow
 * fills it through FillTip. Taps arrive in OnBtnClick and go on to GoOn, GoBack or a rewarded
 * video, whose callback ends in GetReward. AfterHide cancels a video request that is still open,
 * so the reward is paid only if the report comes while the tip is up.
 */
#include "garage/ResourcesNotEnoughTipdialog.h"

#include "garage/CoiTipGetDialog.h"
#include "garage/MainDialog.h"
#include "garage/OfferTools.h"
#include "garage/UIUpGradeDialog.h"
#include "garage/VehicleInfoDialog.h"

#include "screens/FailDialog.h"
#include "screens/ScreenTexts.h"
#include "services/StatManager.h"
#include "services/TarvoAdManager.h"

#include "core/boot/FirstIn.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "core/progress/CarManager.h"
#include "core/progress/EveryDayNeedRefrashTime.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsName.h"
#include "core/progress/ProgressStore.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>

using offers::Text;
using screens::SetShown;
using screens::SetText;

namespace {

// The level index of the unlock frontier; 0 when the frontier names no level of the data.
int FrontierLevelIndex()
{
    GameManagerEX* progress = GameManagerEX::Instance();
    try {
        return progress->GetLevel(progress->playerData.lastUnlockChapter, progress->playerData.lastUnlockLevel)
            .levelIndex;
    } catch (const std::exception& e) {
        // The error ends here so that the tip still opens. The 0 lies below
        // ENDLESS_FROM_LEVEL_INDEX, so FillTip then leaves the endless offer out.
        engine::Log::Error(std::string("ResourcesNotEnoughTipdialog: ") + e.what());
        return 0;
    }
}

} // namespace

void ResourcesNotEnoughTipdialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _btnOnclick = &BindButton(PATH_GO);
    _btnBack = &BindButton(PATH_BACK);
    _btnVideo = &BindButton(PATH_VIDEO);
    _txtTitle = &Find<engine::Text>(PATH_TITLE);
    _txtMsg = &Find<engine::Text>(PATH_MSG);
    _txtBtnOnclick = &Find<engine::Text>(std::string(PATH_GO) + "/Text");
    _txtBtnTextValue = &Find<engine::Text>(PATH_VIDEO_VALUE);
}

void ResourcesNotEnoughTipdialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void ResourcesNotEnoughTipdialog::AfterShow()
{
    UIDialog::AfterShow();
    // The coin value on the video button is written on each show, whatever the kind; FillTip does
    // not touch it.
    SetText(_txtBtnTextValue, std::to_string(GameConfig::VideoCoin));
    FillTip();
}

void ResourcesNotEnoughTipdialog::AfterHide()
{
    UIDialog::AfterHide();
    _video.Cancel();
}

void ResourcesNotEnoughTipdialog::ShowTip(ResourcesNotEnoughTipType notEnoughTipType)
{
    // Stored before Show because AfterShow calls FillTip, which reads it. GoOn and GoBack read it
    // again on a later tap.
    _notEnoughTipType = notEnoughTipType;
    // A tip still being made is filled when it shows; one already up is filled again here.
    const bool wasVisible = IsVisble();
    Show(true, 0);
    if (wasVisible)
        FillTip();
}

void ResourcesNotEnoughTipdialog::FillTip()
{
    // For fragments Go is always offered and the video never is. Both buttons are set explicitly,
    // since the same panel may last have shown the coins tip.
    if (_notEnoughTipType == ResourcesNotEnoughTipType::vehiclePieceNotEnugh) {
        SetText(_txtTitle, Text(2024001));
        SetText(_txtMsg, Text(2024002));
        SetText(_txtBtnOnclick, Text(2024003));
        SetShown(_btnOnclick, true);
        SetShown(_btnVideo, false);
        return;
    }
    SetText(_txtTitle, Text(2023001));
    SetText(_txtBtnOnclick, Text(2023003));
    // The frontier decides whether Go is offered: index 11 shows the button and picks message
    // 2023005, index 10 hides it and picks 2023004.
    const bool endless = FrontierLevelIndex() >= ENDLESS_FROM_LEVEL_INDEX;
    SetShown(_btnOnclick, endless);
    const int videoMessage = endless ? 2023005 : 2023004;
    // The video button needs both a video ready for this page and at least one free reward left
    // today. The show statistics are sent only in this branch, so they count offers really made.
    if (TarvoAdManager::Instance()->HaveVideo(VIDEO_PAGE) &&
        EveryDayNeedRefrashTime::Instance()->NowFreeCoinCount() >= 1) {
        SetShown(_btnVideo, true);
        SetText(_txtMsg, Text(videoMessage));
        StatManager::instance()->Event(StatEvent::ShowVideoCoinNum);
        StatManager::instance()->FirstEvent(StatEvent::FirstShowVideoCoinNum);
    } else {
        SetShown(_btnVideo, false);
        SetText(_txtMsg, Text(2023004));
    }
}

void ResourcesNotEnoughTipdialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    // The base class sees each tap first, but a tap that comes in while the tip is hidden starts
    // nothing here.
    if (!IsVisble())
        return;
    if (btn == _btnOnclick.get()) {
        GoOn();
    } else if (btn == _btnBack.get()) {
        GoBack();
    } else if (btn == _btnVideo.get()) {
        StatManager::instance()->Event(StatEvent::ClickVideoCoinNum);
        StatManager::instance()->FirstEvent(StatEvent::FirstClickVideoCoinNum);
        // The reward hangs on the callback, not on the tap. The panel is passed as owner, so the
        // request cannot outlive it.
        _video.Play(VIDEO_PAGE, *PanelGo(), [this] { GetReward(); });
    }
}

void ResourcesNotEnoughTipdialog::GoOn()
{
    CarManager* cars = CarManager::Instance();
    if (_notEnoughTipType == ResourcesNotEnoughTipType::vehiclePieceNotEnugh) {
        Hide();
        VehicleInfoDialog::Instance()->Hide();
        offers::PlaySound(&UIAudio::advance);
        // The garage leaves the car detail view, so the camera state changes along with the
        // dialogs.
        GameConfig::CameraState = GarageCameraState::AnimationCamera;
        // The lobby leaves the page to us.
        ProgressStore::Store().SetInt(PlayerPrefsName::IsBackByGarage, 1);
        MainDialog::Instance()->Show();
        MainDialog::Instance()->pageTo(SHOP_PAGE);
        // The detail view may have been showing a car other than the one in use. The model is
        // replaced by the car in use, and CurShowCarConfig is set to match, so that the shown car
        // and its record agree.
        cars->DestroyCar();
        cars->Loadcar(cars->CurUseCarConfig);
        cars->CurShowCarConfig = cars->CurUseCarConfig;
        return;
    }
    // The coins tip can be open in the garage or over the fail screen of a race. The scene name
    // decides which dialog has to be closed below it and which way leads to the endless mode.
    const bool inGarage = engine::Runtime::Current().scenes().ActiveSceneName() == FirstIn::GARAGE_SCENE;
    Hide();
    UIUpGradeDialog::Instance()->Hide();
    if (inGarage) {
        VehicleInfoDialog::Instance()->Hide();
        GameManagerEX::Instance()->BackRecentEndlessMode();
    } else {
        FailDialog::Instance()->Hide();
        GameManagerEX::Instance()->BackMain(BackMainType::BackGameEndlessMode);
    }
}

void ResourcesNotEnoughTipdialog::GoBack()
{
    // Back returns to the screen the shortage belongs to: the car detail with its camera for
    // fragments, the upgrade screen for coins. The upgrade screen is refreshed after it is shown.
    Hide();
    if (_notEnoughTipType == ResourcesNotEnoughTipType::vehiclePieceNotEnugh) {
        VehicleInfoDialog::Instance()->Show();
        GameConfig::CameraState = GarageCameraState::CarInfoCamera;
        return;
    }
    UIUpGradeDialog::Instance()->Show();
    UIUpGradeDialog::Instance()->RefresshInfo();
}

void ResourcesNotEnoughTipdialog::GetReward()
{
    // Hiding first may cancel the video request, which does no harm: the request has already
    // marked itself answered before it calls this. If ModifyGold fails, the counter stays as it
    // was and no confirmation appears.
    Hide();
    // The coins are saved before the counter drops: a stop in between costs the player nothing.
    if (!GameManagerEX::Instance()->ModifyGold(GameConfig::VideoCoin))
        return;
    EveryDayNeedRefrashTime* daily = EveryDayNeedRefrashTime::Instance();
    // Held at 0 or above: 3 left becomes 2, and 0 stays 0.
    daily->SetNowFreeCoinCount(std::max(0, daily->NowFreeCoinCount() - 1));
    CoiTipGetDialog::Instance()->ShowTips();
    StatManager::instance()->Event(StatEvent::FinshVideoCoinNum);
    StatManager::instance()->FirstEvent(StatEvent::FirstFinshVideoCoinNum);
}
