/*
 * Each showing plays the coin sound and fills the texts afresh, with the amount read from
 * GameConfig::VideoCoin; the popup itself changes no coin total. The button hides it, shows the
 * upgrade screen and has that screen refresh its info.
 */
#include "garage/CoiTipGetDialog.h"

#include "garage/OfferTools.h"
#include "garage/UIUpGradeDialog.h"

#include "screens/ScreenTexts.h"

#include "core/config/GameConfig.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

using screens::SetText;

void CoiTipGetDialog::Init()
{
    UIDialog::Init();
    _tips = &Find<engine::Text>(PATH_TIPS);
    _btnBack = &BindButton(PATH_NEXT);
    _txtBtnBack = &Find<engine::Text>(std::string(PATH_NEXT) + "/Text");
    _txtRewardNum = &Find<engine::Text>(PATH_REWARD_NUM);
}

void CoiTipGetDialog::AfterShow()
{
    UIDialog::AfterShow();
    offers::PlaySound(&UIAudio::GetCoins);
    SetText(_txtBtnBack, offers::Text(2027002));
    SetText(_tips, offers::Text(2027001));
    SetText(_txtRewardNum, std::to_string(GameConfig::VideoCoin));
}

void CoiTipGetDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    // A click that comes while the popup is not visible must not open the upgrade screen.
    if (!IsVisble() || btn != _btnBack.get())
        return;
    Hide();
    UIUpGradeDialog::Instance()->Show();
    UIUpGradeDialog::Instance()->RefresshInfo();
}
