#pragma once
// The triangles a graphic draws, in its own local space (relative to its pivot, canvas units), cut
// into segments by texture. A graphic keeps its mesh from frame to frame and rebuilds it only when it
// changes; the UI phase maps it to the screen.

#include "engine/ui/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

class UiMesh
{
public:
    struct Segment
    {
        const Texture2D* texture = nullptr;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Segment> segments;

    void Clear();
    // What follows draws with this texture (null: untextured).
    void SetTexture(const Texture2D* texture);
    std::uint32_t AddVertex(Vector2 position, Vector2 uv, Color color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // An axis-aligned quad: corners min and max, texture corners uvMin and uvMax.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
    // Four corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color);
    int QuadCount() const { return int(indices.size() / 6); }

private:
    void Extend(std::uint32_t count);
};

} // namespace engine
