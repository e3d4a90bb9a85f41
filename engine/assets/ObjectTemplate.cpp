/*
 * Reads and writes object templates and starts their instantiation. Reading a component checks its
 * type name and looks up its factory at once, but keeps its remaining keys as raw JSON, so a wrong
 * type fails the load while the field values wait undecoded. Instantiate hands the node tree to a
 * TemplateBuilder.
 */
#include "engine/assets/ObjectTemplate.h"

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"

namespace engine {

void FieldCodec<TemplateComponent>::Read(Archive& a, const Json& j, TemplateComponent& v)
{
    if (!j.is_object())
        a.Fail("expected a component object {\"type\": ...}, found " + Archive::Describe(j));
    // Taken before the "type" scope opens, so it names the component itself and not one of its
    // keys.
    v.keyPath = a.path();
    {
        Archive::KeyScope scope(a, "type");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string())
            a.Fail("a component needs a \"type\" string");
        v.type = type->get<std::string>();
        if (v.type == "Transform")
            a.Fail("the transform is set by the object's \"transform\" key, not as a component");
        v.create = ComponentRegistry::Instance().Find(v.type);
        if (!v.create)
            a.Fail("unknown component type '" + v.type + "'");
    }
    v.enabled = true;
    if (auto enabled = j.find("enabled"); enabled != j.end()) {
        Archive::KeyScope scope(a, "enabled");
        FieldCodec<bool>::Read(a, *enabled, v.enabled);
    }
    // What remains after the two erasures is the component's own data; Write puts both keys back,
    // leaving out "enabled" when true because Read defaults to that.
    v.fields = j;
    v.fields.erase("type");
    v.fields.erase("enabled");
}

Json FieldCodec<TemplateComponent>::Write(Archive&, const TemplateComponent& v)
{
    Json out = Json::object();
    out["type"] = v.type;
    if (!v.enabled)
        out["enabled"] = false;
    for (auto it = v.fields.begin(); it != v.fields.end(); ++it)
        out[it.key()] = it.value();
    return out;
}

void TemplateNode::Fields(Archive& a)
{
    a("name", name);
    a("tag", tag);
    a("layer", layer);
    a("active", active);
    a("transform", transform);
    a("components", components);
    a("children", children);
}

void ObjectTemplate::Fields(Archive& a)
{
    if (a.isReading())
        file = a.file();
    // Called directly rather than under a key, so the root node's "name", "children" and so on sit
    // at the top level of the file.
    root.Fields(a);
}

SceneObject* ObjectTemplate::Instantiate(Transform* parent) const
{
    std::vector<std::string> unknownKeys;
    TemplateBuilder builder(file, _componentKeysChecked ? nullptr : &unknownKeys);
    SceneObject* object = builder.Instantiate(root, parent);
    // Set only once the build has returned: if it throws, the next call collects unknown keys
    // again. After one success the builder gets null, so each template warns once, not per
    // instance.
    _componentKeysChecked = true;
    for (const std::string& warning : unknownKeys)
        Log::Warning(warning);
    return object;
}

} // namespace engine
