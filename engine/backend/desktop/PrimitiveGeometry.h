#pragma once
// The vertices of the primitive shapes in their object space, as MeshRenderer describes them, and
// of the full-screen triangle; the GL meshes are uploaded from these.

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex
{
    Vector3 position;
    Vector3 normal;
};

struct MeshData
{
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // triangles
};

class PrimitiveGeometry
{
public:
    // Cells per side of a face. The bend moves vertices, so the road (a plane) and long boxes (the
    // rails) need inner ones to curve; short boxes do not.
    static constexpr int PLANE_CELLS = 10;
    static constexpr int LONG_BOX_CELLS = 8;

    static MeshData Build(PrimitiveMesh mesh);

    static MeshData Box(int cells = 1);
    static MeshData Plane();
    static MeshData Quad();
    static MeshData Cylinder(int segments = 24);
    static MeshData Sphere(int segments = 24, int rings = 12);
};

} // namespace engine
