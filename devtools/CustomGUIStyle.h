/*
 * Static factories that return each style by value, so a caller can alter its own copy without
 * affecting other labels.
 */
#pragma once
// Ready-made styles of on-screen debug labels.

#include "engine/platform/DebugGui.h"

class CustomGUIStyle
{
public:
    static engine::DebugGuiStyle WhiteFont_UpperCenter();
    static engine::DebugGuiStyle WhiteFont_MiddleCenter();
    static engine::DebugGuiStyle BlueFont_MiddleCenter();
    static engine::DebugGuiStyle NewFontGuiStyle(engine::Color color, int fontSize, engine::TextAnchor textAnchor);
};
