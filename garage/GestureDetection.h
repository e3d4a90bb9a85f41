#pragma once
// The garage's input reader: each frame turns the touches and mouse buttons into the gesture hub's
// touch events, and one sample of them (a single finger, else the left or right mouse button) into
// drag steps and a drag end. Two fingers give touches but no drag.

#include "garage/GestureEvent.h"

#include "engine/core/Component.h"

class GestureDetection : public engine::Component
{
public:
    bool dragged() const { return _dragged; }
    bool dragging() const { return _dragging; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    static void FanOut();
    static GestureEvent Sample();
    void Drag(const GestureEvent& sample);

    engine::Vector2 _lastPos;
    bool _dragged = false;
    bool _dragging = false;
};
