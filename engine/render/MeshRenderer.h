#pragma once
// Draws one of the primitive shapes with its materials, centred on its object and scaled by its
// transform (each shape spans one unit on its axes).

#include "engine/assets/EnumNames.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class PrimitiveMesh
{
    Box,      // unit cube
    Plane,    // 10 x 10 units in x and z, facing up
    Quad,     // 1 x 1 unit in x and y, facing -z
    Cylinder, // unit diameter, two units high along y
    Sphere    // unit diameter
};

template <> struct EnumNames<PrimitiveMesh>
{
    static constexpr std::pair<PrimitiveMesh, std::string_view> values[] = {{PrimitiveMesh::Box, "Box"},
                                                                            {PrimitiveMesh::Plane, "Plane"},
                                                                            {PrimitiveMesh::Quad, "Quad"},
                                                                            {PrimitiveMesh::Cylinder, "Cylinder"},
                                                                            {PrimitiveMesh::Sphere, "Sphere"}};
};

class MeshRenderer : public Renderer
{
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;

    void Fields(Archive& a) override;
};

} // namespace engine
