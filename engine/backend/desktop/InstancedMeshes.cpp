/*
 * Gathers per-copy data on the CPU, sends it to one streaming buffer and draws ranges of it with
 * instanced calls. The order is Begin, an Add for each copy, Upload, then the Draw calls. A range
 * counts in Add order, so copies that are to share one Draw have to be added next to each other.
 * Draw points the given vertex array at its range and leaves that array bound.
 */
#include "engine/backend/desktop/InstancedMeshes.h"

#include <cstddef>
#include <cstring>

namespace engine {

InstancedMeshes::~InstancedMeshes()
{
    glDeleteBuffers(1, &_vbo);
}

void InstancedMeshes::Begin()
{
    _instances.clear();
}

void InstancedMeshes::Add(const Matrix4x4& model, const Matrix4x4& normal, Color color, Color emission)
{
    Instance& i = _instances.emplace_back();
    std::memcpy(i.model, model.m, sizeof i.model);
    i.color[0] = color.r;
    i.color[1] = color.g;
    i.color[2] = color.b;
    i.color[3] = color.a;
    // Takes the upper-left 3x3 column by column: normal(2, 1) lands in element 1 * 3 + 2 = 5.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            i.normal[col * 3 + row] = normal(row, col);
    i.emission[0] = emission.r;
    i.emission[1] = emission.g;
    i.emission[2] = emission.b;
}

void InstancedMeshes::Upload()
{
    if (!_vbo)
        glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Growth reserves twice the need: 10 instances take 1280 bytes and reserve 2560, so up to 20
    // fit before the store grows again.
    const std::size_t bytes = _instances.size() * sizeof(Instance);
    // Orphaning the storage each frame keeps the driver from waiting on last frame's draws.
    if (bytes > _capacity)
        _capacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_capacity), nullptr, GL_STREAM_DRAW);
    if (bytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), _instances.data());
}

void InstancedMeshes::Draw(GLuint vao, GLsizei indexCount, int first, int count)
{
    if (count <= 0)
        return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The range start goes into the attribute pointers because the draw call takes no first
    // instance: first = 10 begins 1280 bytes in.
    const auto at = [first](std::size_t offset) {
        return reinterpret_cast<void*>(std::size_t(first) * sizeof(Instance) + offset);
    };
    const GLsizei stride = sizeof(Instance);
    // The model matrix fills four consecutive locations, one vec4 column each. Divisor 1 advances
    // them once per copy instead of once per vertex.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(FIRST_LOCATION + c);
        glVertexAttribPointer(FIRST_LOCATION + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, model) + c * 4 * sizeof(float)));
        glVertexAttribDivisor(FIRST_LOCATION + c, 1);
    }
    glEnableVertexAttribArray(FIRST_LOCATION + 4);
    glVertexAttribPointer(FIRST_LOCATION + 4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribDivisor(FIRST_LOCATION + 4, 1);
    for (GLuint c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(FIRST_LOCATION + 5 + c);
        glVertexAttribPointer(FIRST_LOCATION + 5 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, normal) + c * 3 * sizeof(float)));
        glVertexAttribDivisor(FIRST_LOCATION + 5 + c, 1);
    }
    glEnableVertexAttribArray(FIRST_LOCATION + 8);
    glVertexAttribPointer(FIRST_LOCATION + 8, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emission)));
    glVertexAttribDivisor(FIRST_LOCATION + 8, 1);
    // The null pointer is offset 0 into the index buffer that the vertex array holds.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
}

} // namespace engine
