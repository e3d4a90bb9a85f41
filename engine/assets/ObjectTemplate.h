#pragma once
// A template: a JSON tree of scene objects that is instantiated by address.
//
//     {"name": "Car", "tag": "Player", "layer": 8, "active": true,
//      "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//      "components": [{"type": "CarVisual", "enabled": true, "wheel": "@Body/Wheel"}],
//      "children": [{"name": "Body", "children": [{"name": "Wheel"}]}]}
//
// Every key is optional. A component entry names a registered type; its other keys are the
// component's fields. "@path" values are references below the template root ("@." is the root,
// "@Body:BoxCollider" picks a component by type) and are bound before any Awake runs.

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

struct TemplateTransform
{
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    void Fields(Archive& a)
    {
        a("position", position);
        a("rotation", rotation);
        a("scale", scale);
    }
};

struct TemplateComponent
{
    std::string type;
    ComponentRegistry::Factory create = nullptr;
    bool enabled = true;
    Json fields;         // the entry without "type" and "enabled"
    std::string keyPath; // "children[0].components[1]", for errors
};

template <> struct FieldCodec<TemplateComponent>
{
    static void Read(Archive& a, const Json& j, TemplateComponent& v);
    static Json Write(Archive& a, const TemplateComponent& v);
};

struct TemplateNode
{
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    TemplateTransform transform;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;

    void Fields(Archive& a);
};

class ObjectTemplate
{
public:
    TemplateNode root;
    std::string file; // the file it was read from, for errors

    void Fields(Archive& a);

    // Builds the tree under `parent` (local placement), or as a root of the active scene. Throws
    // AssetError, and then nothing has been created.
    SceneObject* Instantiate(Transform* parent) const;

private:
    mutable bool _componentKeysChecked = false; // unknown component keys are reported once
};

} // namespace engine
