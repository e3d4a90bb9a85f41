/*
 * Binds the level-test panel to its dialog type, looks up its parts in Init, and has LevelPassData
 * build the level items under the panel's root after each show. Hiding and button clicks go
 * straight to the base dialog.
 */
#include "devtools/LevelTestDialog.h"

#include "ui/UIContent.h"

#include "core/config/LevelPassData.h"

#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

UI_REGISTER_DIALOG(UIDialogType::LevelTestDialog, LevelTestDialog);

void LevelTestDialog::BindTestScene()
{
    UIContent::Instance()->BindDialog(UIDialogType::LevelTestDialog, UICanvasType::Top, LAYOUT, Instance(), false);
}

void LevelTestDialog::Init()
{
    UIDialog::Init();
    _anim = PanelGo()->GetComponent<engine::Animation>();
    // The Find calls return references, whose addresses are kept as Refs, so later code need not
    // search by path again.
    _levelPart = &FindTran(PATH_LEVEL_PART);
    _textAreaName = &Find<engine::Text>(PATH_AREA_NAME);
    _textRegion = &Find<engine::Text>(PATH_REGION);
    _textLevelValue = &Find<engine::Text>(PATH_LEVEL_VALUE);
    _textbtn = &Find<engine::Text>(std::string(PATH_BACK) + "/Text");
    _btnback = &BindButton(PATH_BACK);
}

void LevelTestDialog::AfterShow()
{
    UIDialog::AfterShow();
    if (engine::Transform* root = PanelTran())
        LevelPassData::Instance()->InitBuild(*root);
}

void LevelTestDialog::AfterHide()
{
    UIDialog::AfterHide();
}

void LevelTestDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
}
