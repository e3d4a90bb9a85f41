/*
 * Finds or builds the one event loader on an animation's object, giving it the animation before
 * starting it.
 */
#include "core/foundation/AnimationEventLoader.h"

#include "core/foundation/UtilsTools.h"

#include "engine/anim/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

AnimationEventLoader* AnimationEventLoader::BuildBind(engine::Animation& animation, bool rebuildAnimClip)
{
    engine::SceneObject& owner = animation.gameObject();
    // An existing loader is returned as it is, so rebuildAnimClip counts only on the first call.
    if (auto* loader = owner.GetComponent<AnimationEventLoader>())
        return loader;
    if (rebuildAnimClip)
        UtilsTools::RebuildInstantiateAnimationClips(animation, true, "");
    auto* loader = owner.AddComponent<AnimationEventLoader>();
    loader->SetAnimation(&animation);
    loader->Init();
    return loader;
}

ENGINE_REGISTER_COMPONENT(AnimationEventLoader);
