#pragma once
// Draws many copies of one uploaded mesh in a single call: each copy's model matrix, normal matrix,
// colour and emission go to a per-frame instance buffer that the lit shader reads as vertex attributes.

#include "engine/core/Math.h"
#include "engine/render/Matrix4x4.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

class InstancedMeshes
{
public:
    // The attribute locations of an instance: four model columns, the colour, three normal columns,
    // the emission.
    static constexpr GLuint FIRST_LOCATION = 3;

    InstancedMeshes() = default;
    ~InstancedMeshes();
    InstancedMeshes(const InstancedMeshes&) = delete;
    InstancedMeshes& operator=(const InstancedMeshes&) = delete;

    void Begin();
    void Add(const Matrix4x4& model, const Matrix4x4& normal, Color color, Color emission);
    int count() const { return int(_instances.size()); }
    // Uploads the instances added since Begin; call once before the draws of a frame's pass.
    void Upload();
    // Draws instances [first, first + count) with the mesh whose vertex array is bound.
    void Draw(GLuint vao, GLsizei indexCount, int first, int count);

private:
    struct Instance
    {
        float model[16];
        float color[4];
        float normal[9];
        float emission[3]; // 128 bytes a copy
    };

    std::vector<Instance> _instances;
    GLuint _vbo = 0;
    std::size_t _capacity = 0;
};

} // namespace engine
