#pragma once
// A marker of test layouts; it does nothing.

#include "engine/core/Component.h"

class UIGameTest : public engine::Component
{
public:
    UIGameTest() { _wantsCallbacks = false; }
};
