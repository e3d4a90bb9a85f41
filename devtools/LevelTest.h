#pragma once
// A button of the developer level-test screen: the level it starts. Minimal for now.

#include "core/config/LevelData.h"
#include "engine/core/Component.h"

class LevelTest : public engine::Component
{
public:
    Level level;

    LevelTest() { _wantsCallbacks = false; }
};
