#pragma once
// The sorting layers of the screens: one for each of the four canvas layers, under the default.

class SortLayers
{
public:
    static constexpr const char* Default = "Default";
    static constexpr const char* UILow = "UILow";
    static constexpr const char* UIMid = "UIMid";
    static constexpr const char* UIHeight = "UIHeight";
    static constexpr const char* UITop = "UITop";
};
