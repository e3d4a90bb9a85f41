#pragma once
// The shaders the backend can draw with, known by name. The desktop backend registers the ones it
// compiled; headless runs register the ones a test needs. Materials refer to their shader by name.

#include <string>

namespace engine {

class Shader
{
public:
    static constexpr int GEOMETRY_QUEUE = 2000;
    static constexpr int ALPHA_TEST_QUEUE = 2450;
    static constexpr int TRANSPARENT_QUEUE = 3000;

    std::string name;
    int renderQueue = GEOMETRY_QUEUE; // the queue of materials made from this shader

    // The registered shader of that name, or nullptr.
    static const Shader* Find(const std::string& name);
    // Adds the shader, or updates its queue when the name is known already.
    static const Shader* Register(const std::string& name, int renderQueue = GEOMETRY_QUEUE);
};

} // namespace engine
