/*
 * Shows one message line by setting its text and restarting its clip. Init looks the parts up by
 * path once the panel is there, and later uses test each reference before touching it.
 */
#include "ui/MessageDialog.h"

#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void MessageDialog::Init()
{
    UIDialog<MessageDialog>::Init();
    _messageItemRoot = &FindTran("MessageContent");
    _messageItemCanvasGroup = &Find<engine::CanvasGroup>("MessageItemOnly");
    _messageItemAnim = &Find<engine::Animation>("MessageItemOnly");
    _txtInfo = &Find<engine::Text>("MessageItemOnly/TxtMessage");
}

void MessageDialog::AfterShow()
{
    UIDialog<MessageDialog>::AfterShow();
    if (engine::CanvasGroup* group = _messageItemCanvasGroup.get())
        group->alpha = 0.0f;
}

void MessageDialog::ShowMsgOnly(const std::string& message)
{
    Show(true, 0);
    if (engine::CanvasGroup* group = _messageItemCanvasGroup.get())
        group->alpha = 0.0f;
    if (engine::Text* text = _txtInfo.get())
        text->text = message;
    if (engine::Animation* anim = _messageItemAnim.get()) {
        // Stopping first ends a run still in progress, so a message that arrives mid-clip gets a
        // showing of its own.
        anim->Stop();
        anim->Play(ANIM_NAME_SHOW);
    }
}

void MessageDialog::RecycleCom()
{
    UIDialog<MessageDialog>::RecycleCom();
    // Each item returns itself to the pool before the list drops its pointers.
    for (auto& item : _listMessageItem)
        item->Recycle();
    _listMessageItem.clear();
}
