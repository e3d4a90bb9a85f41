#include "engine/backend/desktop/PrimitiveGeometry.h"

#include <cmath>

namespace engine {

namespace {

// A flat four-cornered face (corners in order around it, one normal) as a grid of cells: `cellsU`
// from a-b towards d-c, `cellsV` from a towards b. The world bend moves vertices by their depth (z)
// alone, so a long face needs inner ones along z only.
void AddFace(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, int cellsU, int cellsV)
{
    auto first = std::uint32_t(m.vertices.size());
    for (int i = 0; i <= cellsU; ++i)
        for (int j = 0; j <= cellsV; ++j) {
            float u = float(i) / float(cellsU), v = float(j) / float(cellsV);
            Vector3 ab = Vector3::LerpUnclamped(a, b, v), dc = Vector3::LerpUnclamped(d, c, v);
            m.vertices.push_back({Vector3::LerpUnclamped(ab, dc, u), normal});
        }
    auto row = std::uint32_t(cellsV + 1);
    for (std::uint32_t i = 0; i < std::uint32_t(cellsU); ++i)
        for (std::uint32_t j = 0; j < std::uint32_t(cellsV); ++j) {
            std::uint32_t p = first + i * row + j;
            for (std::uint32_t k : {p, p + 1, p + row + 1, p, p + row + 1, p + row})
                m.indices.push_back(k);
        }
}

} // namespace

MeshData PrimitiveGeometry::Build(PrimitiveMesh mesh)
{
    switch (mesh) {
    case PrimitiveMesh::Box:
        return Box();
    case PrimitiveMesh::Plane:
        return Plane();
    case PrimitiveMesh::Quad:
        return Quad();
    case PrimitiveMesh::Cylinder:
        return Cylinder();
    case PrimitiveMesh::Sphere:
        return Sphere();
    }
    return Box();
}

MeshData PrimitiveGeometry::Box(int cells)
{
    MeshData m;
    const float h = 0.5f;
    // The faces along z are cut across z; the two ends need no cuts.
    AddFace(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0}, cells, 1);
    AddFace(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0}, cells, 1);
    AddFace(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0}, cells, 1);
    AddFace(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0}, cells, 1);
    AddFace(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1}, 1, 1);
    AddFace(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1}, 1, 1);
    return m;
}

MeshData PrimitiveGeometry::Plane()
{
    MeshData m;
    const float h = 5.0f;
    AddFace(m, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0}, PLANE_CELLS, 1);
    return m;
}

MeshData PrimitiveGeometry::Quad()
{
    MeshData m;
    const float h = 0.5f;
    AddFace(m, {-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}, {0, 0, -1}, 1, 1);
    return m;
}

MeshData PrimitiveGeometry::Cylinder(int segments)
{
    MeshData m;
    const float r = 0.5f;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * Mathf::PI * float(i) / float(segments);
        float a1 = 2.0f * Mathf::PI * float(i + 1) / float(segments);
        Vector3 p0{r * std::cos(a0), 0, r * std::sin(a0)}, p1{r * std::cos(a1), 0, r * std::sin(a1)};
        Vector3 up{0, 1, 0};
        // Side: one quad per segment with smooth normals at its two edges.
        auto first = std::uint32_t(m.vertices.size());
        m.vertices.push_back({p0 - up, p0 * 2.0f});
        m.vertices.push_back({p0 + up, p0 * 2.0f});
        m.vertices.push_back({p1 + up, p1 * 2.0f});
        m.vertices.push_back({p1 - up, p1 * 2.0f});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            m.indices.push_back(first + k);
        // Caps: a fan triangle on top and one at the bottom.
        for (float y : {1.0f, -1.0f}) {
            auto c = std::uint32_t(m.vertices.size());
            m.vertices.push_back({{0, y, 0}, {0, y, 0}});
            m.vertices.push_back({p0 + up * y, {0, y, 0}});
            m.vertices.push_back({p1 + up * y, {0, y, 0}});
            for (std::uint32_t k : {0u, 1u, 2u})
                m.indices.push_back(c + k);
        }
    }
    return m;
}

MeshData PrimitiveGeometry::Sphere(int segments, int rings)
{
    MeshData m;
    for (int ring = 0; ring <= rings; ++ring) {
        float v = Mathf::PI * float(ring) / float(rings);
        for (int seg = 0; seg <= segments; ++seg) {
            float u = 2.0f * Mathf::PI * float(seg) / float(segments);
            Vector3 n{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
            m.vertices.push_back({n * 0.5f, n});
        }
    }
    auto row = std::uint32_t(segments + 1);
    for (std::uint32_t ring = 0; ring < std::uint32_t(rings); ++ring)
        for (std::uint32_t seg = 0; seg < std::uint32_t(segments); ++seg) {
            std::uint32_t a = ring * row + seg, b = a + row;
            for (std::uint32_t k : {a, b, b + 1, a, b + 1, a + 1})
                m.indices.push_back(k);
        }
    return m;
}

} // namespace engine
