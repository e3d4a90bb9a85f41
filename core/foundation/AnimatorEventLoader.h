#pragma once
// The event binder of a state-machine animator: callbacks on points of the clips its states play,
// each a clip event calling DoEvent with an id of its own. One loader sits on the animator's object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class AnimationClip;
} // namespace engine

class AnimatorEventLoader : public engine::Component
{
public:
    using EventHandle = std::function<void()>;

    // The loader on the animator's object, made on first use; with rebuildAnimClip the animator
    // first plays copies of its clips of its own, so that added events reach no other object.
    static AnimatorEventLoader* BuildBind(engine::Animator& animator, bool rebuildAnimClip);

    // Runs `handle` whenever the clip passes normalizedTime x its length; a null clip does nothing.
    void AddEvent(const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime, EventHandle handle);
    void DoEvent(int eventID);
    // Forgets the clip's callbacks and removes every event of the clip, its own included.
    void RemoveClipEvent(const std::shared_ptr<engine::AnimationClip>& clip);
    // Forgets one callback; its event stays on the clip and then does nothing.
    void RemoveEventForEventId(int eventID);
    void RemoveAllEvent();

    void Init() { ResetEventId(); }
    void ResetEventId() { _eventId = INT_MIN; }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    int GetEventId() { return _eventId++; }

protected:
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

private:
    engine::Ref<engine::Animator> _animator;
    std::map<int, EventHandle> _dicEventHandles;
    int _eventId = INT_MIN;
    std::map<std::shared_ptr<engine::AnimationClip>, std::vector<int>> _dicClipEventIds;
};
