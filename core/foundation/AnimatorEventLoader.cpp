/*
 * Returns the loader already on the animator's object, or adds one, points it at the animator and
 * restarts its event ids.
 */
#include "core/foundation/AnimatorEventLoader.h"

#include "core/foundation/UtilsTools.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(AnimatorEventLoader);

AnimatorEventLoader* AnimatorEventLoader::BuildBind(engine::Animator& animator, bool rebuildAnimClip)
{
    engine::SceneObject& owner = animator.gameObject();
    // An existing loader wins, so rebuildAnimClip has no effect once a loader is there.
    if (auto* loader = owner.GetComponent<AnimatorEventLoader>())
        return loader;
    if (rebuildAnimClip)
        UtilsTools::RebuildInstantiateAnimatorClips(animator, true, "");
    auto* loader = owner.AddComponent<AnimatorEventLoader>();
    loader->SetAnimator(&animator);
    loader->Init();
    return loader;
}
