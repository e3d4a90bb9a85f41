#pragma once
// The names and numbers of the object layers the game uses.

class LayersName
{
public:
    static constexpr const char* Default = "Default";
    static constexpr const char* TransparentFx = "TransparentFx";
    static constexpr const char* IngnoreRaycast = "IngnoreRaycast";
    static constexpr const char* Water = "Water";
    static constexpr const char* UI = "UI";

    static constexpr int LayerDefault = 0;
    static constexpr int LayerTransparentFx = 1;
    static constexpr int LayerIgnoreRaycast = 2;
    static constexpr int LayerWater = 4;
    static constexpr int LayerUI = 5;
};
