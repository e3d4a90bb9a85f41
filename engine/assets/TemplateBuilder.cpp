/*
 * Builds scene objects from template nodes by way of a parallel tree of Prepared entries, which
 * hold the unattached components and later the created objects. Prepare fills that tree and
 * gathers reference requests, Resolve turns each request into a binding, Create makes the objects,
 * and Bind hands them to the requests. Whatever can throw an AssetError here runs before Create.
 * Requests and bindings are matched by index and are not cleared between builds, so a builder
 * serves one build.
 */
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/PathSegments.h"

#include "engine/core/SceneObject.h"

namespace engine {

TemplateBuilder::TemplateBuilder(std::string file, std::vector<std::string>* unknownKeys)
    : _file(std::move(file)), _unknownKeys(unknownKeys)
{}

SceneObject* TemplateBuilder::Instantiate(const TemplateNode& root, Transform* parent)
{
    Prepared prepared;
    Prepare(root, prepared);
    Resolve({&prepared}, true);
    SceneObject* object = Create(prepared, parent, true);
    Bind();
    // Comes after Bind, because activating the root earlier would wake components whose references
    // are still unset.
    object->SetActive(root.active);
    return object;
}

std::vector<SceneObject*> TemplateBuilder::BuildRoots(const std::vector<TemplateNode>& roots)
{
    return BuildRoots(std::vector<Layer>{{&roots, _file}});
}

std::vector<SceneObject*> TemplateBuilder::BuildRoots(const std::vector<Layer>& layers)
{
    std::vector<const TemplateNode*> roots;
    for (const Layer& layer : layers)
        for (const TemplateNode& node : *layer.roots)
            roots.push_back(&node);
    // Sized once and never grown, since the lookup list and the bindings keep pointers into these
    // entries.
    std::vector<Prepared> prepared(roots.size());
    std::vector<Prepared*> lookup;
    std::size_t next = 0;
    for (const Layer& layer : layers) {
        // Prepare stamps this name on each component's archive and requests, so it must change
        // before the layer's nodes are prepared.
        _file = layer.file;
        for (std::size_t i = 0; i < layer.roots->size(); ++i, ++next) {
            Prepare(*roots[next], prepared[next]);
            lookup.push_back(&prepared[next]);
        }
    }
    Resolve(lookup, false);
    std::vector<SceneObject*> objects;
    for (Prepared& p : prepared)
        objects.push_back(Create(p, nullptr, true));
    Bind();
    // A separate pass after all roots are created and bound, so that a component woken in the
    // first root can already follow a reference into the last one.
    for (std::size_t i = 0; i < roots.size(); ++i)
        objects[i]->SetActive(roots[i]->active);
    return objects;
}

void TemplateBuilder::Prepare(const TemplateNode& node, Prepared& out)
{
    out.node = &node;
    for (const TemplateComponent& entry : node.components) {
        std::unique_ptr<Component> component = entry.create();
        component->SetEnabled(entry.enabled);
        Archive a(entry.fields, _file, entry.keyPath);
        a.references = &_requests;
        a.CollectUnknownKeys(_unknownKeys);
        a.ReadFields(entry.fields, *component);
        // Names the file for just the requests this component added: with 2 names stored and 5
        // requests, entries 2 to 4 get the current file and the earlier ones keep theirs.
        _requestFiles.resize(_requests.size(), _file);
        out.components.push_back(std::move(component));
    }
    // The full size is set before going deeper, so the children stay where they are when bindings
    // later point at them.
    out.children.resize(node.children.size());
    for (std::size_t i = 0; i < node.children.size(); ++i)
        Prepare(node.children[i], out.children[i]);
}

// Walks the path one segment at a time through the prepared nodes. In a scene the first segment
// picks among the roots and the rest go down through children: "Road/Lane1" finds root Road, then
// its child Lane1. In a template the walk starts at the root itself, so its name is not part of
// the path. It returns a node or throws, never null.
const TemplateBuilder::Prepared* TemplateBuilder::FindTarget(const std::vector<Prepared*>& roots, bool relativeToRoot,
                                                             const ReferenceRequest& r) const
{
    std::string_view path = r.path;
    const Prepared* current = nullptr;
    if (relativeToRoot) {
        current = roots.front();
        if (path == ".")
            return current;
    } else if (path == ".") {
        throw AssetError(FileOf(r), r.keyPath, "\"@.\" names no object in a scene; start with a root object's name");
    }
    bool first = !relativeToRoot;
    while (!path.empty()) {
        std::string_view segment = PopPathSegment(path);
        if (segment.empty())
            continue;
        const Prepared* next = nullptr;
        if (first) {
            // Among roots the first of equal names wins, so with layers a base's root hides a
            // later one of that name; equal names among children are an error instead.
            for (const Prepared* root : roots)
                if (root->node->name == segment) {
                    next = root;
                    break;
                }
        } else {
            for (const Prepared& child : current->children)
                if (child.node->name == segment) {
                    // A path that could mean two objects would bind whichever comes first.
                    if (next)
                        throw AssetError(FileOf(r), r.keyPath,
                                         "\"" + r.path + "\" is ambiguous: two children of '" + current->node->name +
                                             "' are named '" + std::string(segment) + "'");
                    next = &child;
                }
        }
        first = false;
        if (!next)
            break;
        current = next;
        if (path.empty())
            return current;
    }
    throw AssetError(FileOf(r), r.keyPath,
                     "no object \"" + r.path + "\" " + (relativeToRoot ? "below the template root" : "in the scene"));
}

// Without a type name the first component that fits the field is taken. With one, the registered
// name must match exactly and the component must also fit; the search goes on past a match that
// does not fit, and sawType keeps the two failures apart in the message.
Component* TemplateBuilder::FindComponent(const Prepared& target, const ReferenceRequest& r) const
{
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    if (!r.typeName.empty() && !registry.Find(r.typeName))
        throw AssetError(FileOf(r), r.keyPath, "unknown component type '" + r.typeName + "'");
    bool sawType = false;
    for (const auto& c : target.components) {
        if (!r.typeName.empty()) {
            if (registry.NameOf(typeid(*c)) != r.typeName)
                continue;
            sawType = true;
        }
        if (r.fits(*c))
            return c.get();
    }
    std::string where = " on \"" + r.path + "\"";
    if (r.typeName.empty())
        throw AssetError(FileOf(r), r.keyPath, "no component" + where + " fits this field");
    if (sawType)
        throw AssetError(FileOf(r), r.keyPath, "component " + r.typeName + where + " does not fit this field");
    throw AssetError(FileOf(r), r.keyPath, "no component " + r.typeName + where);
}

void TemplateBuilder::Resolve(const std::vector<Prepared*>& roots, bool relativeToRoot)
{
    for (const ReferenceRequest& r : _requests) {
        const Prepared* target = FindTarget(roots, relativeToRoot, r);
        Component* component = nullptr;
        if (r.kind == ReferenceRequest::Kind::Component)
            component = FindComponent(*target, r);
        else if (!r.typeName.empty())
            throw AssetError(FileOf(r), r.keyPath, "a reference to an object or a transform takes no component type");
        // Pushed once per request, in request order, which lets Bind pair the two lists by index.
        _bindings.push_back({target, component});
    }
}

SceneObject* TemplateBuilder::Create(Prepared& p, Transform* parent, bool isRoot)
{
    const TemplateNode& node = *p.node;
    SceneObject* object = SceneObject::Create(node.name, parent);
    // The root stays inactive until the whole tree is bound; the others take their flag at once.
    object->SetActive(isRoot ? false : node.active);
    object->tag = node.tag;
    object->layer = node.layer;
    Transform& t = object->transform();
    t.localPosition = node.transform.position;
    t.localRotation = node.transform.rotation;
    t.localScale = node.transform.scale;
    // Ownership moves to the object here; the component pointers held by the bindings still point
    // at the same instances.
    for (auto& component : p.components)
        object->Attach(std::move(component));
    p.object = object;
    for (Prepared& child : p.children)
        Create(child, &t, false);
    return object;
}

const std::string& TemplateBuilder::FileOf(const ReferenceRequest& r) const
{
    // The index comes from the address, so r must be an element of _requests itself and not a
    // copy.
    const auto index = std::size_t(&r - _requests.data());
    return index < _requestFiles.size() ? _requestFiles[index] : _file;
}

void TemplateBuilder::Bind()
{
    // Needs Create to have run over the whole tree, since that is what fills in the object of each
    // target.
    for (std::size_t i = 0; i < _requests.size(); ++i)
        _requests[i].bind(*_bindings[i].target->object, _bindings[i].component);
}

} // namespace engine
