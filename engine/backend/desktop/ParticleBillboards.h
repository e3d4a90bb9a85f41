#pragma once
// Draws the live particles of the particle systems as camera-facing soft discs, one instanced call
// for the alpha-blended systems and one for the additive ones, coloured and sized over each
// particle's life. Systems that ignore the colour adjustments are drawn in calls of their own that
// also lower the target's alpha where they cover it: the post pass grades a pixel by its alpha.

#include "engine/backend/desktop/GlProgram.h"
#include "engine/core/Math.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace engine {

class Camera;
class ParticleSystem;

class ParticleBillboards
{
public:
    ParticleBillboards() = default;
    ~ParticleBillboards();
    ParticleBillboards(const ParticleBillboards&) = delete;
    ParticleBillboards& operator=(const ParticleBillboards&) = delete;

    // Needs a current GL context; `worldVertex` and `fog` are the shared shader heads (bend, fog).
    std::string Init(const char* worldVertex, const char* fog);
    // The program, for the caller to set the frame's camera, bend and fog uniforms on.
    GlProgram& program() { return _program; }
    // Draws the systems' particles seen by the camera; answers the draw calls made. With `graded` the
    // target's alpha is left alone but where the systems that ignore the colour adjustments cover it.
    int Draw(const Camera& camera, const std::vector<const ParticleSystem*>& systems, bool graded);

private:
    struct Billboard
    {
        float position[3];
        float size;
        float color[4];
    };

    void Collect(const ParticleSystem& system, std::vector<Billboard>& into) const;
    // One instanced call; answers the calls made (none for an empty set).
    int DrawSet(const std::vector<Billboard>& set, bool additive, bool marksAlpha);

    GlProgram _program;
    GLuint _vao = 0, _vbo = 0;
    // By blending (alpha, additive), then for the systems outside the colour adjustments.
    std::vector<Billboard> _sets[2][2];
};

} // namespace engine
