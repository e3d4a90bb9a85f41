/*
 * Reads a scene record and builds a stack of scenes, base first, through one TemplateBuilder, so
 * that references can cross from one scene to another.
 */
#include "engine/assets/SceneTemplate.h"

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"

namespace engine {

void SceneTemplate::Fields(Archive& a)
{
    if (a.isReading())
        file = a.file();
    a("base", base);
    a("objects", objects);
}

std::vector<SceneObject*> SceneTemplate::Build(const std::vector<const SceneTemplate*>& layers)
{
    std::vector<std::string> unknownKeys;
    // The flag of the last layer decides for the whole stack, so keys of its bases are reported
    // along with its own.
    const bool check = !layers.back()->_componentKeysChecked;
    TemplateBuilder builder(layers.back()->file, check ? &unknownKeys : nullptr);
    std::vector<TemplateBuilder::Layer> parts;
    for (const SceneTemplate* layer : layers)
        parts.push_back({&layer->objects, layer->file});
    std::vector<SceneObject*> roots = builder.BuildRoots(parts);
    layers.back()->_componentKeysChecked = true;
    for (const std::string& warning : unknownKeys)
        Log::Warning(warning);
    return roots;
}

} // namespace engine
