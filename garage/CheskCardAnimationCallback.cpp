/*
 * Passes the "OnShowProgressBar" message on to the function its owner has set, if there is one,
 * and reports every other message as not handled.
 */
#include "garage/CheskCardAnimationCallback.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(CheskCardAnimationCallback);

void CheskCardAnimationCallback::OnShowProgressBar()
{
    engine::Log::Info("on show progress bar");
    if (onShowProgressBar)
        onShowProgressBar();
}

bool CheskCardAnimationCallback::OnMessage(std::string_view message, const engine::MessageArg&)
{
    if (message != "OnShowProgressBar")
        return false;
    OnShowProgressBar();
    return true;
}
