#pragma once
// Alpha and input for a whole subtree: its alpha multiplies everything drawn below it (an alpha of 0
// leaves the subtree undrawn and untouchable), `interactable` false makes every selectable below
// refuse input, `blocksRaycasts` false lets pointers pass through to what is behind. A group that
// ignores its parent groups starts afresh.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <vector>

namespace engine {

class CanvasGroup : public Component
{
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() { _wantsCallbacks = false; }
    void Fields(Archive& a) override;

    struct Combined
    {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The groups from `t` up to the root (or to the first that ignores its parents), combined.
    static Combined Of(const Transform& t);

    // The same for a caller that asks every frame: the groups above are looked up again only when
    // the tree above changes shape.
    class Cache
    {
    public:
        Combined Of(const Transform& t);

    private:
        Transform::TreeKey _key;
        std::vector<const CanvasGroup*> _groups; // from `t` up to the root
    };

private:
    // Folds `group` (the next one up) into `out`; false once the groups above no longer count.
    static bool Fold(const CanvasGroup& group, Combined& out);
};

} // namespace engine
