/*
 * Keeps shaders in a map by name; its entries do not move, so returned pointers stay good as
 * others are added, until the reset clears it.
 */
#include "engine/render/Shader.h"

#include "engine/core/StaticReset.h"

#include <map>

namespace engine {

static std::map<std::string, Shader> s_shaders;
static StaticReset s_reset([] { s_shaders.clear(); });

const Shader* Shader::Find(const std::string& name)
{
    auto it = s_shaders.find(name);
    return it == s_shaders.end() ? nullptr : &it->second;
}

const Shader* Shader::Register(const std::string& name, int renderQueue)
{
    Shader& s = s_shaders[name];
    s.name = name;
    s.renderQueue = renderQueue;
    return &s;
}

} // namespace engine
