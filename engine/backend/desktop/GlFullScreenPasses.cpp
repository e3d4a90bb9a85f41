/*
 * Applies full-screen shader effects to a rendered scene. Init compiles the programs and registers
 * their names; Draws tells beforehand whether a pass has a program here, and Draw runs the
 * prepared passes in order. Each pass reads the scene's colour and a copy of its depth, writes to
 * _temp, and is copied back into the scene, so the next pass builds on its result. Passes naming
 * an unknown shader are skipped. Init must succeed before Draw, which needs the programs and the
 * vertex array.
 */
#include "engine/backend/desktop/GlFullScreenPasses.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Vertex ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), hence clip positions (-1,-1), (3,-1)
// and (-1,3). The triangle overshoots the target and clipping leaves exactly the full rectangle,
// with no diagonal seam between two triangles.
const char* const GlFullScreenPasses::TRIANGLE_VERTEX = R"(#version 330 core
out vec2 vUv;

void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {

// Distance fog that thickens with depth, optionally only below a height band (with an extra band
// hugging the ground), tinted toward the sun colour where the view looks into the sun; the sky
// takes `_SkyAlpha` of it toward the horizon.
const char* ATMOSPHERIC_FOG_FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform vec4 uProjectionParams; // tan(fov / 2), aspect, near, far
uniform vec3 uTowardLight;
uniform mat4 _InverseView;
uniform vec4 _Color;
uniform vec4 _SunColor;
uniform float _FogDensity;
uniform float _FogDensityPower;
uniform float _SkyAlpha;
uniform int _UseHeightFog;
uniform float _FogHeightStart;
uniform float _FogHeightEnd;
uniform float _FogHeightPower;
uniform float _ExtraFogHeightEnd;
uniform float _ExtraFogHeightPower;
uniform float _DirectionalIntesity;
uniform float _DirectionalPower;
out vec4 fragColor;

float Band(float y, float start, float end, float power)
{
    float span = max(end - start, 1e-4);
    return pow(clamp((end - y) / span, 0.0, 1.0), max(power, 1e-4));
}

void main()
{
    vec3 scene = texture(uScene, vUv).rgb;
    float depth = texture(uDepth, vUv).r;
    vec2 ndc = vUv * 2.0 - 1.0;
    float n = uProjectionParams.z, f = uProjectionParams.w;
    vec3 ray = vec3(ndc.x * uProjectionParams.x * uProjectionParams.y, ndc.y * uProjectionParams.x, -1.0);
    vec3 worldRay = normalize(mat3(_InverseView) * ray);
    vec3 eye = _InverseView[3].xyz;

    float amount;
    if (depth >= 1.0) {
        amount = _SkyAlpha * (1.0 - clamp(worldRay.y * 2.5, 0.0, 1.0));
    } else {
        float viewZ = 2.0 * n * f / (f + n - (depth * 2.0 - 1.0) * (f - n));
        vec3 world = eye + mat3(_InverseView) * (ray * viewZ);
        float distance = length(world - eye);
        amount = 1.0 - exp(-pow(max(distance * _FogDensity, 0.0), max(_FogDensityPower, 1e-4)));
        if (_UseHeightFog != 0) {
            float band = Band(world.y, _FogHeightStart, _FogHeightEnd, _FogHeightPower);
            if (_ExtraFogHeightEnd > 0.0)
                band = max(band, Band(world.y, _FogHeightStart, _ExtraFogHeightEnd, _ExtraFogHeightPower));
            amount *= band;
        }
    }
    float sun = pow(max(dot(worldRay, normalize(uTowardLight)), 0.0), max(_DirectionalPower, 1e-4));
    vec3 fog = mix(_Color.rgb, _SunColor.rgb, clamp(sun * _DirectionalIntesity, 0.0, 1.0));
    // Alpha (the share of the colour adjustments) goes through.
    fragColor = vec4(mix(scene, fog, clamp(amount * _Color.a, 0.0, 1.0)), texture(uScene, vUv).a);
}
)";

} // namespace

GlFullScreenPasses::~GlFullScreenPasses()
{
    glDeleteVertexArrays(1, &_vao);
}

std::string GlFullScreenPasses::Init()
{
    // The fog shader turns stored depth back into view distance: with near 1 and far 100, depth 0
    // gives 200 / 200 = 1 and depth just under 1 approaches 200 / 2 = 100. Depth 1 is taken as
    // sky. At distance 100, density 0.01 and power 1, the fog amount is 1 - exp(-1), about 0.63,
    // before any height band.
    auto fog = std::make_unique<GlProgram>();
    if (std::string e = fog->Build("atmospheric fog", TRIANGLE_VERTEX, ATMOSPHERIC_FOG_FRAGMENT); !e.empty())
        return e;
    _programs["Nimbo/AtmosphericFog"] = std::move(fog);
    // Registration follows successful compilation, so a failed build leaves no name registered by
    // this call. A further program must be in _programs before this loop.
    for (const auto& [name, program] : _programs)
        Shader::Register(name, Shader::TRANSPARENT_QUEUE);
    glGenVertexArrays(1, &_vao);
    return {};
}

bool GlFullScreenPasses::Draws(const RenderSettings& settings) const
{
    return std::any_of(settings.fullScreenPasses.begin(), settings.fullScreenPasses.end(),
                       [&](const FullScreenPass& p) {
                           // The same lookup by shader name decides in Draw whether a pass runs,
                           // so the two must change together.
                           return p.enabled && p.material && _programs.count(p.material->shaderName) != 0;
                       });
}

int GlFullScreenPasses::Draw(RenderSettings& settings, const Camera& camera, GLuint sceneFbo, GLuint sceneColor,
                             int width, int height, Vector3 towardLight)
{
    int draws = 0;
    for (const FullScreenPass* pass : settings.PreparePasses(camera)) {
        auto found = _programs.find(pass->material->shaderName);
        if (found == _programs.end())
            continue;
        // Ensure may change the framebuffer binding, so both calls come before the binds below.
        _temp.Ensure(width, height);
        _depthCopy.Ensure(width, height);
        // The depth is copied so that the shader can sample it as a texture, whatever kind of
        // attachment the scene uses. GL requires matching depth formats for this blit: the scene's
        // must be 24-bit like _depthCopy's, and the filter must be nearest.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _depthCopy.framebuffer());
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);

        // Drawing goes to _temp because a shader may not sample sceneColor while writing to it.
        // The triangle covers every pixel, so no clear is needed.
        glBindFramebuffer(GL_FRAMEBUFFER, _temp.framebuffer());
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        GlProgram& program = *found->second;
        program.Use();
        program.Set("uScene", 0);
        program.Set("uDepth", 1);
        // Half the vertical field of view, from degrees to radians: 60 degrees gives tan(30) =
        // 0.577. The shader multiplies it by the aspect ratio for the horizontal extent.
        const float tanHalf = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
        program.Set("uProjectionParams",
                    Vector4{tanHalf, float(width) / float(height), camera.nearClipPlane, camera.farClipPlane});
        program.Set("uTowardLight", towardLight);
        const Material& m = *pass->material;
        // Material values come after the built-in uniforms, so one with the same name wins. Names
        // the shader lacks resolve to location -1, which GL ignores.
        for (const auto& [name, v] : m.floats)
            program.Set(name.c_str(), v);
        for (const auto& [name, v] : m.ints)
            program.Set(name.c_str(), v);
        for (const auto& [name, v] : m.colors)
            program.Set(name.c_str(), v);
        for (const auto& [name, v] : m.vectors)
            program.Set(name.c_str(), v);
        for (const auto& [name, v] : m.matrices)
            program.Set(name.c_str(), v);
        // Units 1 and 0 match the uDepth and uScene values set above; ending on unit 0 leaves it
        // active for later binds.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _depthCopy.depthTexture());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        // A core profile refuses to draw without a bound vertex array, even though this one has no
        // attributes.
        glBindVertexArray(_vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        ++draws;

        // Only colour goes back; the scene's depth stays as rendered, so later passes see the same
        // depth.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _temp.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Runs even if no pass drew: the caller gets the scene framebuffer bound and depth testing on.
    // Blending stays off after a pass.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glEnable(GL_DEPTH_TEST);
    return draws;
}
} // namespace engine
