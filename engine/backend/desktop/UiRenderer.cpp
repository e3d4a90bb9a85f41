#include "engine/backend/desktop/UiRenderer.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

const char* const VERTEX_SOURCE = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha8 textures reach the shader as (1, 1, 1, coverage) through their swizzle, so one shader
// serves pictures and glyph pages alike.
const char* const FRAGMENT_SOURCE = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uGrey;
out vec4 outColor;
void main()
{
    vec4 c = texture(uTexture, vUv) * vColor;
    if (uGrey != 0)
        c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    outColor = c;
}
)";

// Makes room for `bytes` in the bound buffer, growing by doubling and never shrinking; the old
// contents are orphaned either way so that the driver need not wait for last frame's draws.
void Reserve(GLenum target, std::size_t& capacity, std::size_t bytes)
{
    if (bytes > capacity)
        capacity = std::max(bytes, capacity * 2);
    glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
}

} // namespace

UiRenderer::~UiRenderer()
{
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
    glDeleteVertexArrays(1, &_vao);
}

std::string UiRenderer::Init()
{
    if (std::string error = _program.Build("ui", VERTEX_SOURCE, FRAGMENT_SOURCE); !error.empty())
        return error;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo); // kept by the vertex array
    const auto stride = GLsizei(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return {};
}

void UiRenderer::Draw(const DrawList& list, int width, int height)
{
    _drawCalls = 0;
    if (width > 0 && height > 0 && !list.batches.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Straight alpha; the window's own alpha gathers coverage rather than being overwritten.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _program.Use();
        _program.Set("uScreen", Vector2{float(width), float(height)});
        _program.Set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(_vao);
        Upload(list);
        for (const DrawBatch& batch : list.batches) {
            if (batch.indexCount == 0 || batch.clip.IsEmpty())
                continue;
            if (batch.clip.enabled) {
                glEnable(GL_SCISSOR_TEST);
                Scissor(batch.clip);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            _textures.Bind(batch.texture);
            _program.Set("uGrey", batch.grey ? 1 : 0);
            glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(std::size_t(batch.firstIndex) * sizeof(std::uint32_t)));
            ++_drawCalls;
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
    }
    _textures.EndFrame();
}

void UiRenderer::Upload(const DrawList& list)
{
    const std::size_t vertexBytes = list.vertices.size() * sizeof(UiVertex);
    const std::size_t indexBytes = list.indices.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    Reserve(GL_ARRAY_BUFFER, _vertexCapacity, vertexBytes);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), list.vertices.data());
    Reserve(GL_ELEMENT_ARRAY_BUFFER, _indexCapacity, indexBytes);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexBytes), list.indices.data());
}

// Window pixels and the UI's screen pixels share their origin at the bottom-left, so the clip maps
// straight onto the scissor; a pixel is inside when its centre is.
void UiRenderer::Scissor(const ClipRect& clip)
{
    const auto x0 = GLint(std::lround(clip.xMin)), y0 = GLint(std::lround(clip.yMin));
    const auto x1 = GLint(std::lround(clip.xMax)), y1 = GLint(std::lround(clip.yMax));
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

} // namespace engine
