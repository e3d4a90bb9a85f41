#pragma once
// Turns template nodes into scene objects in three steps, so that a bad template leaves nothing
// behind: components are made and read and every "@path" is resolved against the nodes first; then
// the objects are created inactive, the components attached and the references bound; last the
// roots take their own active flag, which runs Awake and OnEnable over a complete tree.

#include "engine/assets/ObjectTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class TemplateBuilder
{
public:
    // `unknownKeys` collects component keys that no field read; null skips the check.
    TemplateBuilder(std::string file, std::vector<std::string>* unknownKeys);

    // References are relative to `root`. Throws AssetError.
    SceneObject* Instantiate(const TemplateNode& root, Transform* parent);
    // Roots of the active scene; a reference starts with a root's name. Throws AssetError.
    std::vector<SceneObject*> BuildRoots(const std::vector<TemplateNode>& roots);
    // The roots of several files as one scene: references may cross files, errors name the file.
    struct Layer
    {
        const std::vector<TemplateNode>* roots;
        std::string file;
    };
    std::vector<SceneObject*> BuildRoots(const std::vector<Layer>& layers);

private:
    struct Prepared
    {
        const TemplateNode* node = nullptr;
        std::vector<std::unique_ptr<Component>> components;
        std::vector<Prepared> children;
        SceneObject* object = nullptr;
    };
    struct Binding
    {
        const Prepared* target;
        Component* component;
    };

    void Prepare(const TemplateNode& node, Prepared& out);
    void Resolve(const std::vector<Prepared*>& roots, bool relativeToRoot);
    const Prepared* FindTarget(const std::vector<Prepared*>& roots, bool relativeToRoot,
                               const ReferenceRequest& r) const;
    Component* FindComponent(const Prepared& target, const ReferenceRequest& r) const;
    SceneObject* Create(Prepared& p, Transform* parent, bool isRoot);
    void Bind();
    // The file a reference was written in.
    const std::string& FileOf(const ReferenceRequest& r) const;

    std::string _file;                      // of the nodes being prepared
    std::vector<std::string> _requestFiles; // by request
    std::vector<std::string>* _unknownKeys;
    std::vector<ReferenceRequest> _requests;
    std::vector<Binding> _bindings;
};

} // namespace engine
