#pragma once
// Draws what the loaded scenes hold through every enabled camera: primitive meshes lit by the first
// directional light and the ambient light, fogged, bent by the active world bend, transparent ones
// blended back to front, world-space texts, each camera's full-screen passes, then the post-process
// look of the volumes at the main camera (colour adjustments, chromatic aberration, vignette) on the
// way to the window.

#include "engine/backend/desktop/GlFullScreenPasses.h"
#include "engine/backend/desktop/GlProgram.h"
#include "engine/backend/desktop/GlTextureCache.h"
#include "engine/backend/desktop/PrimitiveGeometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/text/TextLayout.h"

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Runtime;
class TextMesh;

class GlRenderer
{
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current GL 3.3 core context. The error is for what leaves nothing to draw with. Empty
    // on success.
    std::string Init();

    // Draws into the window's framebuffer of this size in pixels.
    void Render(Runtime& runtime, int width, int height);

    int drawCalls() const { return _drawCalls; }

private:
    struct GlMesh
    {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct MeshDraw
    {
        const MeshRenderer* renderer;
        Color color;
        int queue;
        float depth; // along the camera's view, for back-to-front blending
    };
    struct SceneLights
    {
        Vector3 towardLight;
        Vector3 color;
    };

    void EnsureTarget(int width, int height);
    void Clear(const Camera& camera, Runtime& runtime);
    void SetFrameUniforms(GlProgram& program, const Camera& camera, Runtime& runtime);
    void DrawCamera(const Camera& camera, Runtime& runtime, const std::vector<const Renderer*>& renderers,
                    const SceneLights& lights);
    void DrawMesh(const MeshDraw& draw);
    void DrawText(const TextMesh& text);
    // Uploads a glyph page when first met and again whenever its pixels change, and binds it.
    void DrawPost(const Camera* main, int width, int height);

    GlProgram _lit, _text, _post;
    static constexpr float LONG_BOX = 10.0f; // world units along a side from which a box bends in cells

    GlMesh Upload(const MeshData& data);

    std::array<GlMesh, 5> _meshes{}; // by PrimitiveMesh
    GlMesh _longBox;
    GLuint _textVao = 0, _textVbo = 0;
    GLuint _emptyVao = 0;
    GLuint _fbo = 0, _colorTexture = 0, _depthBuffer = 0;
    int _targetWidth = 0, _targetHeight = 0;
    GlFullScreenPasses _passes;
    GlTextureCache _glyphPages;
    TextLayout _textLayout;
    std::vector<float> _textVertices;
    int _drawCalls = 0;
};

} // namespace engine
