#include "engine/assets/SceneTemplate.h"

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"

namespace engine {

void SceneTemplate::Fields(Archive& a)
{
    if (a.isReading())
        file = a.file();
    a("objects", objects);
}

std::vector<SceneObject*> SceneTemplate::Build() const
{
    std::vector<std::string> unknownKeys;
    TemplateBuilder builder(file, _componentKeysChecked ? nullptr : &unknownKeys);
    std::vector<SceneObject*> roots = builder.BuildRoots(objects);
    _componentKeysChecked = true;
    for (const std::string& warning : unknownKeys)
        Log::Warning(warning);
    return roots;
}

} // namespace engine
