#pragma once
// Draws the UI phase's draw list over the finished 3D frame: one shader for every batch, the
// vertices streamed each frame, one draw call per batch with its clip as a scissor. Textures are
// kept by a texture cache (uploaded when first met or changed, freed once unused for a while).

#include "engine/backend/desktop/GlProgram.h"
#include "engine/backend/desktop/GlTextureCache.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace engine {

class DrawList;
class Texture2D;
struct ClipRect;

class UiRenderer
{
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current GL 3.3 core context. Empty on success.
    std::string Init();

    // Draws onto the window's framebuffer of this size in pixels, over what is there.
    void Draw(const DrawList& list, int width, int height);

    int drawCalls() const { return _drawCalls; }
    // Textures held on the GPU, for tests of the cache.
    std::size_t textureCount() const { return _textures.size(); }

private:
    void Upload(const DrawList& list);
    static void Scissor(const ClipRect& clip);

    GlProgram _program;
    GLuint _vao = 0, _vbo = 0, _ibo = 0;
    std::size_t _vertexCapacity = 0, _indexCapacity = 0; // in bytes
    GlTextureCache _textures;
    int _drawCalls = 0;
};

} // namespace engine
