#pragma once
// The one-line toast on the top layer: shown for 1.5 s of game time, one message at a time (a message
// while one shows is dropped). The toast is busy while its text is not empty.

#include "ui/UIDialog.h"

#include "core/foundation/TimerManager.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

class PopupDailog : public UIDialog<PopupDailog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "Popup_In";
    static constexpr float SHOW_TIME = 1.5f;

    void Init() override;
    void ShowMessage(const std::string& msg);
    void AfterShow() override;
    void AfterHide() override;

private:
    // Sets the text and starts the hide countdown of this showing.
    void Display(const std::string& msg);

    engine::Ref<engine::Text> _msg;
    TimerManager::DelayHandle _hideDelay;
    // A message asked for before the panel exists waits for it.
    bool _hasWaitingMessage = false;
    std::string _waitingMessage;
};
