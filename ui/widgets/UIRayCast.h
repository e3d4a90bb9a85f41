#pragma once
// An invisible hit area: takes pointer presses over its rect like any graphic and draws nothing.

#include "engine/ui/Graphic.h"

class UIRayCast : public engine::Graphic
{
public:
    bool drawsGeometry() const override { return false; }

protected:
    void PopulateMesh(engine::UiMesh&, const engine::Rect&) override {}
};
