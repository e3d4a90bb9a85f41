/*
 * Each factory starts from a default DebugGuiStyle and overrides only what it sets. The two white
 * variants therefore take their colour and size from that type's defaults, while NewFontGuiStyle
 * sets colour, size and alignment from its arguments.
 */
#include "devtools/CustomGUIStyle.h"

engine::DebugGuiStyle CustomGUIStyle::WhiteFont_UpperCenter()
{
    engine::DebugGuiStyle style;
    style.alignment = engine::TextAnchor::UpperCenter;
    return style;
}

engine::DebugGuiStyle CustomGUIStyle::WhiteFont_MiddleCenter()
{
    engine::DebugGuiStyle style;
    style.alignment = engine::TextAnchor::MiddleCenter;
    return style;
}

engine::DebugGuiStyle CustomGUIStyle::BlueFont_MiddleCenter()
{
    engine::DebugGuiStyle style;
    // Channels run from 0 to 1, so 131 of 255 becomes about 0.51.
    style.textColor = engine::Color(131.0f / 255.0f, 192.0f / 255.0f, 239.0f / 255.0f);
    style.alignment = engine::TextAnchor::MiddleCenter;
    return style;
}

engine::DebugGuiStyle CustomGUIStyle::NewFontGuiStyle(engine::Color color, int fontSize, engine::TextAnchor textAnchor)
{
    engine::DebugGuiStyle style;
    style.textColor = color;
    style.fontSize = fontSize;
    style.alignment = textAnchor;
    return style;
}
