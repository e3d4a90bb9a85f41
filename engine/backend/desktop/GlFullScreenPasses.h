#pragma once
// Runs the full-screen passes of RenderSettings over a camera's finished picture: each pass whose
// material names a shader this backend knows copies the picture through that shader into a
// temporary target (with the scene's depth beside it) and back. The material's floats, ints,
// colours and matrices become uniforms of the same names.

#include "engine/backend/desktop/GlFrameTarget.h"
#include "engine/backend/desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

namespace engine {

class Camera;
class RenderSettings;

class GlFullScreenPasses
{
public:
    GlFullScreenPasses() = default;
    ~GlFullScreenPasses();
    GlFullScreenPasses(const GlFullScreenPasses&) = delete;
    GlFullScreenPasses& operator=(const GlFullScreenPasses&) = delete;

    // Compiles the pass shaders and registers their names. Empty on success.
    std::string Init();

    // Whether any pass of `settings` would draw: the picture must then be drawn through a texture.
    bool Draws(const RenderSettings& settings) const;

    // `sceneFbo` holds the camera's picture in `sceneColor` and its depth; `towardLight` points to the sun.
    // Answers the draw calls made.
    int Draw(RenderSettings& settings, const Camera& camera, GLuint sceneFbo, GLuint sceneColor, int width, int height,
             Vector3 towardLight);

    // The vertex shader of one triangle over the whole target, drawn from three vertex ids without
    // buffers; vUv runs 0..1 across the target.
    static const char* const TRIANGLE_VERTEX;

private:
    std::map<std::string, std::unique_ptr<GlProgram>> _programs; // by shader name
    GLuint _vao = 0;
    GlFrameTarget _temp{true, GlFrameTarget::Depth::None};
    GlFrameTarget _depthCopy{false, GlFrameTarget::Depth::Texture};
};

} // namespace engine
