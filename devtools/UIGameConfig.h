#pragma once
// Keys of the developer screens.

class UIGameConfig
{
public:
    // The level last started from a level-test item; nothing reads it.
    static constexpr const char* LEVEL_TEST = "Level_Test";
};
