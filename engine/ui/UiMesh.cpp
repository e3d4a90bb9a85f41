/*
 * Collects vertices and indices and cuts the indices into runs that share a texture. SetTexture
 * opens a run, and triangles and quads then append indices and lengthen the last run through
 * Extend. Indices count from the start of the whole mesh, not of the segment.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::Clear()
{
    vertices.clear();
    indices.clear();
    segments.clear();
}

void UiMesh::SetTexture(const Texture2D* texture)
{
    if (!segments.empty() && segments.back().texture == texture)
        return;
    // A segment that has no indices yet is given the new texture, so switching twice in a row
    // leaves no empty segment behind.
    if (!segments.empty() && segments.back().indexCount == 0) {
        segments.back().texture = texture;
        return;
    }
    segments.push_back({texture, std::uint32_t(indices.size()), 0});
}

std::uint32_t UiMesh::AddVertex(Vector2 position, Vector2 uv, Color color)
{
    vertices.push_back({position, uv, color});
    return std::uint32_t(vertices.size() - 1);
}

void UiMesh::Extend(std::uint32_t count)
{
    // Callers append their indices before calling this, so a segment opened here starts count
    // entries back: after a first triangle, 3 - 3 = 0. Its null texture means untextured.
    if (segments.empty())
        segments.push_back({nullptr, std::uint32_t(indices.size() - count), 0});
    segments.back().indexCount += count;
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    Extend(3);
}

void UiMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color)
{
    const Vector2 corners[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    const Vector2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    AddQuad(corners, uvs, color);
}

void UiMesh::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color)
{
    const std::uint32_t first = std::uint32_t(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i], uvs[i], color});
    // Two triangles share the diagonal from corner 0 to corner 2. With four vertices already
    // present, the indices are 4, 5, 6 and 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(first + i);
    Extend(6);
}

} // namespace engine
