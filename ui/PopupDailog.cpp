#include "ui/PopupDailog.h"

#include "engine/ui/Text.h"

void PopupDailog::Init()
{
    UIDialog<PopupDailog>::Init();
    _msg = &Find<engine::Text>("MiddlePart/PopupPart/BottomPart/Text");
    _msg->text.clear();
}

void PopupDailog::ShowMessage(const std::string& msg)
{
    if (!HasPanel()) {
        if (_hasWaitingMessage)
            return;
        _hasWaitingMessage = true;
        _waitingMessage = msg;
        Show(true, 0);
        return;
    }
    if (engine::Text* text = _msg.get(); !text || !text->text.empty())
        return;
    Display(msg);
    Show(true, 0);
}

void PopupDailog::Display(const std::string& msg)
{
    _msg->text = msg;
    // An empty toast leaves the toast free: a message after it gets a countdown of its own.
    if (_hideDelay)
        _hideDelay->ClearHandle();
    // The game-time delay of the timer hub, the same clock the tutorial overlay's DelayAfter runs on.
    _hideDelay = TimerManager::Instance()->AddDelayInvoke(SHOW_TIME, [this] { Hide(); });
}

void PopupDailog::AfterShow()
{
    UIDialog<PopupDailog>::AfterShow();
    if (!_hasWaitingMessage)
        return;
    _hasWaitingMessage = false;
    Display(_waitingMessage);
    SetHierarchy(true, 0);
}

void PopupDailog::AfterHide()
{
    UIDialog<PopupDailog>::AfterHide();
    // The countdown belongs to this showing: left running, it would cut a later toast short.
    if (_hideDelay) {
        _hideDelay->ClearHandle();
        _hideDelay.reset();
    }
    _hasWaitingMessage = false;
    if (engine::Text* text = _msg.get())
        text->text.clear();
}
