#pragma once
// Moves the garage camera between three stored places at a steady speed. Asked before its first
// frame, it keeps the move and makes it once it has placed itself at the normal place.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

class CameraTweener : public engine::Component
{
public:
    engine::Vector3 closePosition, farPosition, normalPosition;
    float animationDuration = 0.3f; // units per second
    bool isInitialied = false;
    bool toBeMovedToClose = false, toBeMovedToFar = false, toBeMovedToNormal = false;

    void Fields(engine::Archive& a) override;

    void MoveToClose(float delay, bool blockButtons);
    void MoveToFar(float delay, bool blockButtons);
    void MoveToNormal(float delay, bool blockButtons);

protected:
    void Update() override;

private:
    void MoveTo(engine::Vector3 target);
    void Queue(bool& flag, float delay, bool blockButtons);

    float _toBeDelay = 0;
    bool _toBeBlockButtons = false;
    engine::Tween _move;
};
