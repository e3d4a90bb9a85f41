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
    // Cells along z. The bend moves vertices by their depth, so the road (a plane) and long boxes (the
    // rails, lines and kerbs) need inner ones along z to curve; short boxes do not.
    static constexpr int PLANE_CELLS = 16;
    static constexpr int LONG_BOX_CELLS = 16;

    static MeshData Build(PrimitiveMesh mesh);

    static MeshData Box(int cells = 1);
    static MeshData Plane();
    static MeshData Quad();
    static MeshData Cylinder(int segments = 12);
    static MeshData Sphere(int segments = 12, int rings = 7);
};

} // namespace engine
