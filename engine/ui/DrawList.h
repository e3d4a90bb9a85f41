#pragma once
// What the UI phase of a frame puts on screen: triangles in screen pixels (origin bottom-left, y up)
// with texture coordinates and colours, cut into batches that share a texture and a clip rect, in
// the order they are drawn. The desktop backend draws it; headless runs keep it for tests, dumps
// and hashes. Its vectors keep their capacity from frame to frame.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;
class Graphic;

struct UiVertex
{
    Vector2 position; // screen pixels
    Vector2 uv;       // 0..1, v up
    Color color;
};

// An axis-aligned rect in screen pixels; `enabled` false means no clipping.
struct ClipRect
{
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool enabled = false;

    bool Contains(Vector2 p) const { return !enabled || (p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax); }
    // The overlap of two clips; empty when they do not meet.
    ClipRect Intersect(const ClipRect& other) const;
    bool IsEmpty() const { return enabled && (xMax <= xMin || yMax <= yMin); }
    bool operator==(const ClipRect&) const = default;
};

struct DrawBatch
{
    const Texture2D* texture = nullptr; // null draws untextured (white)
    ClipRect clip;
    bool grey = false; // drawn desaturated
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// One graphic as drawn, for dumps and tests: where its triangles are and what it showed. The graphic
// may have been destroyed since (objects go at the end of the frame): the reference then reads empty.
struct DrawItem
{
    Ref<const Graphic> graphic;
    Vector2 corners[4]; // its rect in screen pixels: bottom-left, top-left, top-right, bottom-right
    ClipRect clip;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    int canvasOrder = 0; // sorting order of the canvas it was drawn in
};

class DrawList
{
public:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawBatch> batches;
    std::vector<DrawItem> items;

    void Clear();
};

} // namespace engine
