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
    for (const Transform* at = &t; at; at = at->parent()) {
        const CanvasGroup* group = at->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->enabled())
            continue;
        out.alpha *= group->alpha;
        out.interactable = out.interactable && group->interactable;
        out.blocksRaycasts = out.blocksRaycasts && group->blocksRaycasts;
        if (group->ignoreParentGroups)
            break;
    }
    return out;
}

} // namespace engine
