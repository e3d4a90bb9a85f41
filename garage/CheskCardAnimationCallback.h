#pragma once
// On the chest screen's reveal group: its pop-in clip's event starts the shown card's bar.

#include "engine/core/Component.h"

#include <functional>
#include <string_view>

class CheskCardAnimationCallback : public engine::Component
{
public:
    std::function<void()> onShowProgressBar;

    void OnShowProgressBar();

protected:
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;
};
