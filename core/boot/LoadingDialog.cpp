#include "core/boot/LoadingDialog.h"

#include "core/boot/Loading.h"
#include "core/config/LanguageManager.h"
#include "ui/UIContent.h"

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

UI_REGISTER_DIALOG(UIDialogType::LoadingDialog, LoadingDialog);

void LoadingDialog::Init()
{
    UIDialog::Init();
    _textTips = &Find<engine::Text>(PATH_TIPS);
    _imgProgress = &Find<engine::Image>(PATH_PROGRESS);
}

void LoadingDialog::AfterShow()
{
    UIDialog::AfterShow();
    const int tip = Loading::FIRST_TIP_ID + engine::Random::Range(0, Loading::TIP_COUNT);
    _textTips->text = LanguageManager::Instance()->GetValue(tip);
    _progress = 0.0f;
    _imgProgress->fillAmount = 0.0f;
}

void LoadingDialog::Update()
{
    // Unlike the scene overlay the bar is not held at full: the fill is clamped by the image.
    _progress += 1.0f;
    _imgProgress->fillAmount = _progress / 100.0f;
}
