#pragma once
// Runs the full-screen passes of RenderSettings over a camera's finished picture: each pass whose
// material names a shader this backend knows copies the picture through that shader into a
// temporary target (with the scene's depth beside it) and back. The material's floats, ints,
// colours and matrices become uniforms of the same names.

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

private:
    void EnsureTargets(int width, int height);

    std::map<std::string, std::unique_ptr<GlProgram>> _programs; // by shader name
    GLuint _vao = 0;
    GLuint _tempFbo = 0, _tempColor = 0;
    GLuint _depthFbo = 0, _depthTexture = 0;
    int _width = 0, _height = 0;
};

} // namespace engine
