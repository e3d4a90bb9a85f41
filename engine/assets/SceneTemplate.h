#pragma once
// A scene file: the root objects of a scene as template nodes (see ObjectTemplate).
//
//     {"objects": [{"name": "Road", "components": [...]}, {"name": "Camera", ...}]}
//
// A reference in a scene starts with the name of a root object: "@Road/Lane1", "@Camera:Camera".

#include "engine/assets/ObjectTemplate.h"

#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneTemplate
{
public:
    std::vector<TemplateNode> objects;
    std::string file;

    void Fields(Archive& a);

    // Creates the objects as roots of the active scene. Throws AssetError, and then nothing has been created.
    std::vector<SceneObject*> Build() const;

private:
    mutable bool _componentKeysChecked = false;
};

} // namespace engine
