#pragma once
// A graphic that draws nothing and catches pointers over its rect: the invisible hit area of a
// full-screen tap-to-continue, or a wider target round a small button, at no drawing cost.

#include "engine/ui/Graphic.h"

namespace engine {

class NonDrawingGraphic : public Graphic
{
public:
    bool drawsGeometry() const override { return false; }

protected:
    void PopulateMesh(UiMesh&, const Rect&) override {}
};

} // namespace engine
