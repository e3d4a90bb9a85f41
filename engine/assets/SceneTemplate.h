#pragma once
// A scene file: the root objects of a scene as template nodes (see ObjectTemplate).
//
//     {"objects": [{"name": "Road", "components": [...]}, {"name": "Camera", ...}]}
//
// A reference in a scene starts with the name of a root object: "@Road/Lane1", "@Camera:Camera".
//
// A scene may stand on a base scene, whose objects come first and may be referred to:
//
//     {"base": "Scenes/Race", "objects": [{"name": "Lighting", ...}]}

#include "engine/assets/ObjectTemplate.h"

#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneTemplate
{
public:
    std::string base; // address of the base scene; empty for none
    std::vector<TemplateNode> objects;
    std::string file;

    void Fields(Archive& a);

    // Creates the objects of `layers` (a scene after its bases, base first) as roots of the active
    // scene. Throws AssetError, and then nothing has been created.
    static std::vector<SceneObject*> Build(const std::vector<const SceneTemplate*>& layers);

private:
    mutable bool _componentKeysChecked = false; // unknown keys are reported on the first build only
};

} // namespace engine
