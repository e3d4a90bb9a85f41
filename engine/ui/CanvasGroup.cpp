/*
 * Combines the groups on a transform and its ancestors by folding them from the inside out. The
 * static lookup walks the tree on each call, while the cache keeps the list of groups and repeats
 * only the fold.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Fields(Archive& a)
{
    a("alpha", alpha);
    a("interactable", interactable);
    a("blocksRaycasts", blocksRaycasts);
    a("ignoreParentGroups", ignoreParentGroups);
}

CanvasGroup::Combined CanvasGroup::Of(const Transform& t)
{
    Combined out;
    for (const Transform* at = &t; at; at = at->parent())
        if (const CanvasGroup* group = at->gameObject().GetComponent<CanvasGroup>(); group && !Fold(*group, out))
            break;
    return out;
}

bool CanvasGroup::Fold(const CanvasGroup& group, Combined& out)
{
    // A disabled group contributes nothing, and its ignoreParentGroups does not stop the walk
    // either.
    if (!group.enabled())
        return true;
    out.alpha *= group.alpha;
    out.interactable = out.interactable && group.interactable;
    out.blocksRaycasts = out.blocksRaycasts && group.blocksRaycasts;
    // The group's own values are already folded in, so only those above it are cut off. Two groups
    // of alpha 0.5 combine to 0.25, or stay at 0.5 if the inner one ignores its parents.
    return !group.ignoreParentGroups;
}

CanvasGroup::Combined CanvasGroup::Cache::Of(const Transform& t)
{
    if (const Transform::TreeKey key = t.treeKey(); !(key == _key)) {
        _groups.clear();
        for (const Transform* at = &t; at; at = at->parent())
            if (const CanvasGroup* group = at->gameObject().GetComponent<CanvasGroup>())
                _groups.push_back(group);
        _key = key;
    }
    Combined out;
    // Values are read afresh on each call, so a changed alpha or enabled flag shows without a
    // rebuild.
    for (const CanvasGroup* group : _groups)
        if (!Fold(*group, out))
            break;
    return out;
}

} // namespace engine
