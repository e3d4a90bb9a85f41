#pragma once
// Anchor and pivot presets of rect transforms: the nine points, the edge and centre stretches and
// the full stretch, set on a rect and read back from one.

#include "engine/assets/EnumNames.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

enum class AnchorPresets
{
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    // Moves the rect without touching its anchors; never read back.
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16
};

enum class PivotPresets
{
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};

class RectTransformExtensions
{
public:
    static constexpr engine::Vector2 vTopLeft{0, 1};
    static constexpr engine::Vector2 vMidLeft{0, 0.5f};
    static constexpr engine::Vector2 vBottomLeft{0, 0};
    static constexpr engine::Vector2 vTopRight{1, 1};
    static constexpr engine::Vector2 vMidRight{1, 0.5f};
    static constexpr engine::Vector2 vBottomRight{1, 0};
    static constexpr engine::Vector2 vTopCenter{0.5f, 1};
    static constexpr engine::Vector2 vMidCenter{0.5f, 0.5f};
    static constexpr engine::Vector2 vBottomCenter{0.5f, 0};

    // The anchors of the preset, with the anchored position at (offsetX, offsetY).
    static void SetAnchor(engine::RectTransform& rect, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
    static void SetPivot(engine::RectTransform& rect, PivotPresets preset);
    // The first preset whose anchors match exactly; MiddleCenter when none does.
    static AnchorPresets GetAnchorPresets(const engine::RectTransform& rect);
    static PivotPresets GetPivotPresets(const engine::RectTransform& rect);

    // The anchors of a preset; false for BottomStretch, which has none of its own.
    static bool AnchorsOf(AnchorPresets preset, engine::Vector2& anchorMin, engine::Vector2& anchorMax);
    static engine::Vector2 PivotOf(PivotPresets preset);
};

template <> struct engine::EnumNames<AnchorPresets>
{
    static constexpr std::pair<AnchorPresets, std::string_view> values[] = {
        {AnchorPresets::TopLeft, "TopLeft"},
        {AnchorPresets::TopCenter, "TopCenter"},
        {AnchorPresets::TopRight, "TopRight"},
        {AnchorPresets::MiddleLeft, "MiddleLeft"},
        {AnchorPresets::MiddleCenter, "MiddleCenter"},
        {AnchorPresets::MiddleRight, "MiddleRight"},
        {AnchorPresets::BottomLeft, "BottomLeft"},
        {AnchorPresets::BottomCenter, "BottomCenter"},
        {AnchorPresets::BottomRight, "BottomRight"},
        {AnchorPresets::BottomStretch, "BottomStretch"},
        {AnchorPresets::VertStretchLeft, "VertStretchLeft"},
        {AnchorPresets::VertStretchRight, "VertStretchRight"},
        {AnchorPresets::VertStretchCenter, "VertStretchCenter"},
        {AnchorPresets::HorStretchTop, "HorStretchTop"},
        {AnchorPresets::HorStretchMiddle, "HorStretchMiddle"},
        {AnchorPresets::HorStretchBottom, "HorStretchBottom"},
        {AnchorPresets::StretchAll, "StretchAll"},
    };
};

template <> struct engine::EnumNames<PivotPresets>
{
    static constexpr std::pair<PivotPresets, std::string_view> values[] = {
        {PivotPresets::TopLeft, "TopLeft"},           {PivotPresets::TopCenter, "TopCenter"},
        {PivotPresets::TopRight, "TopRight"},         {PivotPresets::MiddleLeft, "MiddleLeft"},
        {PivotPresets::MiddleCenter, "MiddleCenter"}, {PivotPresets::MiddleRight, "MiddleRight"},
        {PivotPresets::BottomLeft, "BottomLeft"},     {PivotPresets::BottomCenter, "BottomCenter"},
        {PivotPresets::BottomRight, "BottomRight"},
    };
};
