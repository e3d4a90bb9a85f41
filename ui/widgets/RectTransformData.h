#pragma once
// One recorded layout of a rect transform: position, size, anchor and pivot presets, rotation and
// scale, under a designer's description, so that a designer tool can put it back later.

#include "ui/widgets/RectTransformExtensions.h"

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Archive;
class RectTransform;
} // namespace engine

struct RectTransformData
{
    std::string DataDes;
    engine::Vector3 Pos;
    float Width = 0;
    float Height = 0;
    ::AnchorPresets AnchorPresets = ::AnchorPresets::MiddleCenter;
    engine::Vector3 AnchoredPosition;
    ::PivotPresets PivotPresets = ::PivotPresets::MiddleCenter;
    engine::Vector3 Rotation; // local Euler angles, degrees
    engine::Vector3 Scale = engine::Vector3::One();

    RectTransformData() = default;
    RectTransformData(const engine::RectTransform& rect, std::string dataDes);

    void Fields(engine::Archive& a);
};
