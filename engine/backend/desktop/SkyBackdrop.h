#pragma once
// The skybox behind a camera's picture: the sky colour above the horizon (a clear) and, below it, the
// skybox material's "_GroundColor" seen through the fog at the far plane, so the ground reaches the
// horizon wherever the bent road and the scenery end. The ground is one flat polygon at the far
// plane drawn after the opaque meshes, so it costs only the pixels nothing else covered.

#include "engine/backend/desktop/GlProgram.h"
#include "engine/core/Math.h"

#include <epoxy/gl.h>

#include <string>

namespace engine {

class Camera;
class Material;
class RenderSettings;

class SkyBackdrop
{
public:
    static constexpr const char* GROUND_COLOR = "_GroundColor";

    SkyBackdrop() = default;
    ~SkyBackdrop();
    SkyBackdrop(const SkyBackdrop&) = delete;
    SkyBackdrop& operator=(const SkyBackdrop&) = delete;

    std::string Init();
    // The colour below the horizon: the ground colour (the sky's own without one) fogged at the far plane.
    static Color GroundColor(const Material& sky, const RenderSettings& settings, float farPlane);
    // Where the horizon crosses the picture's left and right sides, in clip-space y (-1 bottom, 1 top);
    // false when the camera looks so steeply that the horizon is not a line across it.
    static bool HorizonAcross(const Camera& camera, float& left, float& right);
    // Clears colour and depth to the sky.
    static void Clear(const Material& sky);
    // Fills what is still empty below the horizon; expects the depth test on.
    void DrawGround(const Camera& camera, const Material& sky, const RenderSettings& settings);

private:
    GlProgram _program;
    GLuint _vao = 0, _vbo = 0;
};

} // namespace engine
