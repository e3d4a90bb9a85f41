#pragma once
// Draws the live particles of the particle systems as camera-facing soft discs, one instanced call
// for the alpha-blended systems and one for the additive ones, coloured and sized over each
// particle's life.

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
    // Draws the systems' particles seen by the camera; answers the draw calls made.
    int Draw(const Camera& camera, const std::vector<const ParticleSystem*>& systems);

private:
    struct Billboard
    {
        float position[3];
        float size;
        float color[4];
    };

    void Collect(const ParticleSystem& system, std::vector<Billboard>& into) const;
    void DrawSet(const std::vector<Billboard>& set);

    GlProgram _program;
    GLuint _vao = 0, _vbo = 0;
    std::vector<Billboard> _alpha, _additive;
};

} // namespace engine
