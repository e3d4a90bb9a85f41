#pragma once
// The event binder of a state-machine animator: callbacks on points of the clips its states play,
// each a clip event calling DoEvent with an id of its own. One loader sits on the animator's object.

#include "core/foundation/ClipEventBinder.h"

#include "engine/core/Ref.h"

namespace engine {
class Animator;
} // namespace engine

class AnimatorEventLoader : public ClipEventBinder
{
public:
    // The loader on the animator's object, made on first use; with rebuildAnimClip the animator
    // first plays copies of its clips of its own, so that added events reach no other object.
    static AnimatorEventLoader* BuildBind(engine::Animator& animator, bool rebuildAnimClip);

    // Forgets one callback; its event stays on the clip and then does nothing.
    void RemoveEventForEventId(int eventID) { ForgetEvent(eventID); }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }

private:
    engine::Ref<engine::Animator> _animator;
};
