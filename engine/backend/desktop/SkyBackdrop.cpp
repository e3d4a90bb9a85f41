/*
 * Paints the background of a camera's picture in two passes around the opaque meshes. Clear fills
 * colour and depth before them; DrawGround comes after them and lays one polygon under the horizon
 * line that HorizonAcross works out, in the colour GroundColor mixes. Init must have succeeded
 * before DrawGround, which refills the single vertex buffer each time.
 */
#include "engine/backend/desktop/SkyBackdrop.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// With z and w both 1 the polygon lies at depth 1, the value glClear writes by default, so the
// depth function must let equal depths pass for the ground to appear.
const char* GROUND_VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aCorner;

void main()
{
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

const char* GROUND_FRAGMENT = R"(#version 330 core
uniform vec3 uGround;
out vec4 fragColor;

void main()
{
    fragColor = vec4(uGround, 1.0);
}
)";

Vector3 Rgb(Color c)
{
    return {c.r, c.g, c.b};
}

} // namespace

SkyBackdrop::~SkyBackdrop()
{
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
}

std::string SkyBackdrop::Init()
{
    if (std::string e = _program.Build("sky ground", GROUND_VERTEX, GROUND_FRAGMENT); !e.empty())
        return e;
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, 8 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return {};
}

Color SkyBackdrop::GroundColor(const Material& sky, const RenderSettings& settings, float farPlane)
{
    const Color ground = sky.HasProperty(GROUND_COLOR) ? sky.GetColor(GROUND_COLOR) : sky.color();
    if (!settings.fog)
        return ground;
    // The fog factor at the far plane is the weight of the ground colour: 1 leaves it as it is, 0
    // gives pure fog.
    return Color::Lerp(settings.fogColor, ground, settings.FogFactor(farPlane));
}

bool SkyBackdrop::HorizonAcross(const Camera& camera, float& left, float& right)
{
    // A view ray (x tanX, y tanY, -1) is level where its world height is 0: a x + b y = c.
    const float tanY = std::tan(camera.fieldOfView * Mathf::DEG2RAD * 0.5f);
    const float tanX = tanY * camera.aspect();
    const Matrix4x4 toWorld = Matrix4x4::Rotate(camera.transform().rotation());
    // For a level camera with a 60 degree field of view, a and c are 0 and both sides get 0,
    // mid-picture. Pitched down 30 degrees, b and c are both 0.5, which puts the horizon at 1, the
    // top edge.
    const float a = toWorld(1, 0) * tanX, b = toWorld(1, 1) * tanY, c = toWorld(1, 2);
    // Written as a negated comparison so that a NaN in b is refused too, along with a b too small
    // to divide by.
    if (!(std::fabs(b) > 1e-4f) || !std::isfinite(a + b + c))
        return false;
    left = (c + a) / b;
    right = (c - a) / b;
    return true;
}

void SkyBackdrop::Clear(const Material& sky)
{
    const Color c = sky.color();
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SkyBackdrop::DrawGround(const Camera& camera, const Material& sky, const RenderSettings& settings)
{
    float left = 0.0f, right = 0.0f;
    if (!HorizonAcross(camera, left, right))
        return;
    // A horizon below the picture clamps to -1 and the strip collapses to nothing; one above it
    // clamps to 1 and the strip fills the picture.
    left = std::clamp(left, -1.0f, 1.0f);
    right = std::clamp(right, -1.0f, 1.0f);
    const float corners[8] = {-1, -1, 1, -1, -1, left, 1, right};
    const float far = std::isfinite(camera.farClipPlane) && camera.farClipPlane > 0.0f ? camera.farClipPlane : 1000.0f;
    _program.Use();
    _program.Set("uGround", Rgb(GroundColor(sky, settings, far)));
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof corners, corners);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Writes must come back on, since glClear obeys the depth mask and the next Clear would
    // otherwise keep the old depth.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace engine
