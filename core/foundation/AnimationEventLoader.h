#pragma once
// Lets code hang callbacks on points of a clip animation's clips without editing the clips: each
// callback becomes a clip event calling DoEvent with an id of its own. One loader sits on the object
// of each animation that needs it; it and its callbacks go with that object.

#include "core/foundation/ClipEventBinder.h"

#include "engine/core/Ref.h"

namespace engine {
class Animation;
} // namespace engine

class AnimationEventLoader : public ClipEventBinder
{
public:
    // The loader on the animation's object, made on first use; with rebuildAnimClip the object's
    // clips are first replaced by copies of their own, so that added events reach no other object.
    static AnimationEventLoader* BuildBind(engine::Animation& animation, bool rebuildAnimClip);

    void SetAnimation(engine::Animation* animation) { _animation = animation; }

private:
    engine::Ref<engine::Animation> _animation;
};
