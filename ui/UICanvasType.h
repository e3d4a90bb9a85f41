#pragma once
// The four canvas layers screens live on; the value is the layer's sorting order, so higher layers
// draw over lower ones.

#include "engine/assets/EnumNames.h"

enum class UICanvasType
{
    Low = 100,
    Mid = 400,
    Height = 600,
    Top = 800
};

template <> struct engine::EnumNames<UICanvasType>
{
    static constexpr std::pair<UICanvasType, std::string_view> values[] = {{UICanvasType::Low, "Low"},
                                                                           {UICanvasType::Mid, "Mid"},
                                                                           {UICanvasType::Height, "Height"},
                                                                           {UICanvasType::Top, "Top"}};
};
