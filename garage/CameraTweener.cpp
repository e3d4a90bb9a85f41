/*
 * Runs one position tween at a time between three stored places. The MoveTo... calls start a tween
 * at once after the first Update; before that they leave a flag, which the first Update takes up
 * after placing the camera. From then on Update does nothing.
 */
#include "garage/CameraTweener.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

ENGINE_REGISTER_COMPONENT(CameraTweener);

void CameraTweener::Fields(engine::Archive& a)
{
    // The strings are the keys these values are stored under, so renaming one loses its stored
    // value. The run-time flags are left out.
    a("closePosition", closePosition);
    a("farPosition", farPosition);
    a("normalPosition", normalPosition);
    a("animationDuration", animationDuration);
}

void CameraTweener::Update()
{
    if (isInitialied)
        return;
    transform().localPosition = normalPosition;
    isInitialied = true;
    // One queued move is taken here, close before normal before far.
    if (toBeMovedToClose) {
        toBeMovedToClose = false;
        MoveTo(closePosition);
    } else if (toBeMovedToNormal) {
        toBeMovedToNormal = false;
        MoveTo(normalPosition);
    } else if (toBeMovedToFar) {
        toBeMovedToFar = false;
        MoveTo(farPosition);
    }
}

void CameraTweener::MoveToClose(float delay, bool blockButtons)
{
    if (isInitialied)
        MoveTo(closePosition);
    else
        Queue(toBeMovedToClose, delay, blockButtons);
}

void CameraTweener::MoveToFar(float delay, bool blockButtons)
{
    if (isInitialied)
        MoveTo(farPosition);
    else
        Queue(toBeMovedToFar, delay, blockButtons);
}

void CameraTweener::MoveToNormal(float delay, bool blockButtons)
{
    if (isInitialied)
        MoveTo(normalPosition);
    else
        Queue(toBeMovedToNormal, delay, blockButtons);
}

void CameraTweener::Queue(bool& flag, float delay, bool blockButtons)
{
    flag = true;
    _toBeDelay = delay;
    _toBeBlockButtons = blockButtons;
}

void CameraTweener::MoveTo(engine::Vector3 target)
{
    // The running tween ends first, otherwise two would write the same position.
    _move.Kill();
    // Speed based, so the time follows from the distance: 3 units at 0.3 take 10 seconds.
    _move =
        engine::TweenPosition(transform(), target, animationDuration).SetSpeedBased().SetEase(engine::EaseType::Linear);
}
