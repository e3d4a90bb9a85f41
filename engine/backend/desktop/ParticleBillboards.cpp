/*
 * Turns live particles into per-instance records and draws them as blended quads whose corners the
 * vertex shader makes up. Init has to succeed before the first Draw. Draw sorts the visible
 * systems into four lists, by blending and by whether they stay out of the grading, Collect fills
 * the lists, and DrawSet streams each one through the same buffer. Draw does not bind the program,
 * so the caller has to make it current first.
 */
#include "engine/backend/desktop/ParticleBillboards.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// A unit quad from the vertex id, spread around the bent centre in view space so it faces the camera.
const char* BILLBOARD_VERTEX = R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
out vec2 vCorner;
out vec4 vColor;
out vec3 vViewPosition;

void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec4 view = ToView(mat4(1.0), aCentreSize.xyz);
    view.xy += corner * aCentreSize.w * 0.5;
    vViewPosition = view.xyz;
    vCorner = corner;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

// Full strength out to 0.35 of the quad's half-width and nothing from 1 on, so the square's
// corners (length 1.41) are discarded. Fog both pulls the colour towards the fog colour and thins
// the alpha; a factor of 1 leaves the particle as it is.
const char* BILLBOARD_FRAGMENT = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vViewPosition;
out vec4 fragColor;

void main()
{
    float falloff = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
    if (falloff <= 0.0)
        discard;
    float fog = FogFactor(length(vViewPosition));
    fragColor = vec4(mix(uFogColor, vColor.rgb, fog), vColor.a * falloff * fog);
}
)";

} // namespace

ParticleBillboards::~ParticleBillboards()
{
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
}

// The shared heads go first because the bodies use what they declare, such as ToView and
// FogFactor. Returns the build error, or an empty string on success. A failed build returns before
// the GL objects are made, leaving both names at 0, which the destructor's deletes ignore.
std::string ParticleBillboards::Init(const char* worldVertex, const char* fog)
{
    const std::string vertex = std::string(worldVertex) + BILLBOARD_VERTEX;
    const std::string fragment = std::string(fog) + BILLBOARD_FRAGMENT;
    if (std::string e = _program.Build("particles", vertex.c_str(), fragment.c_str()); !e.empty())
        return e;
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    for (GLuint location : {0u, 1u}) {
        glEnableVertexAttribArray(location);
        // Position and size are read as one vec4 at offset 0 and the colour as another at 16, so
        // Billboard must stay eight packed floats in this order.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                              reinterpret_cast<void*>(location * 4 * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return {};
}

void ParticleBillboards::Collect(const ParticleSystem& system, std::vector<Billboard>& into) const
{
    const Transform& t = system.transform();
    const bool local = system.simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : system.particles()) {
        // Age 0.5 of lifetime 2 gives 0.25; a lifetime of 0 counts as fully aged, which also
        // avoids the division.
        const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const Vector3 at = local ? t.TransformPoint(p.position) : p.position;
        const Color tint = Color::Lerp(Color::White(), system.endTint, life);
        const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        // With endSize 3 and life 0.25 the size is multiplied by 1 + 2 * 0.25 = 1.5.
        const float size = p.size * (1.0f + (system.endSize - 1.0f) * life);
        // A NaN or infinity in one term makes the whole sum non-finite, so one test covers all
        // four values.
        if (!std::isfinite(at.x + at.y + at.z + size) || size <= 0.0f)
            continue;
        into.push_back({{at.x, at.y, at.z}, size, {c.r, c.g, c.b, c.a}});
    }
}

int ParticleBillboards::Draw(const Camera& camera, const std::vector<const ParticleSystem*>& systems, bool graded)
{
    for (auto& byBlend : _sets)
        for (std::vector<Billboard>& set : byBlend)
            set.clear();
    for (const ParticleSystem* s : systems)
        if (s->particleCount() > 0 && camera.RendersLayer(s->gameObject().layer))
            Collect(*s, _sets[s->additive][graded && s->ignoreColorAdjustments]);
    glEnable(GL_BLEND);
    // With depth writes off, one soft disc cannot cut away another drawn after it. They go back on
    // below because clearing the depth buffer obeys this mask too.
    glDepthMask(GL_FALSE);
    glBindVertexArray(_vao);
    int calls = 0;
    for (bool apart : {false, true})
        for (bool additive : {false, true})
            calls += DrawSet(_sets[additive][apart], additive, apart);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

int ParticleBillboards::DrawSet(const std::vector<Billboard>& set, bool additive, bool marksAlpha)
{
    if (set.empty())
        return 0;
    // The scene's colour mask keeps alpha (the grading share, 1) for everything else.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, marksAlpha ? GL_TRUE : GL_FALSE);
    // Where alpha is written it is only scaled down: over a target at 1, coverage of 0.25 leaves
    // 0.75, and a further 0.5 leaves 0.375.
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Replacing the whole store leaves an earlier set's draw its own data, while the vertex array
    // still refers to the same buffer name.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(set.size() * sizeof(Billboard)), set.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(set.size()));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    return 1;
}

} // namespace engine
