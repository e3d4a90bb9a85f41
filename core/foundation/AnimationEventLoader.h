#pragma once
// Lets code hang callbacks on points of a clip animation's clips without editing the clips: each
// callback becomes a clip event calling DoEvent with an id of its own. One loader sits on the object
// of each animation that needs it; it and its callbacks go with that object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
} // namespace engine

class AnimationEventLoader : public engine::Component
{
public:
    using EventHandle = std::function<void()>;

    // The loader on the animation's object, made on first use; with rebuildAnimClip the object's
    // clips are first replaced by copies of their own, so that added events reach no other object.
    static AnimationEventLoader* BuildBind(engine::Animation& animation, bool rebuildAnimClip);

    // Runs `handle` whenever the clip passes normalizedTime x its length; a null clip does nothing.
    void AddEvent(const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime, EventHandle handle);
    void DoEvent(int eventID);
    // Forgets the clip's callbacks and removes every event of the clip, its own included.
    void RemoveClipEvent(const std::shared_ptr<engine::AnimationClip>& clip);
    void RemoveAllEvent();

    void Init() { ResetEventId(); }
    void ResetEventId() { _eventId = INT_MIN; }
    void SetAnimation(engine::Animation* animation) { _animation = animation; }
    int GetEventId() { return _eventId++; }

protected:
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

private:
    engine::Ref<engine::Animation> _animation;
    std::map<int, EventHandle> _dicEventHandles;
    int _eventId = INT_MIN;
    std::map<std::shared_ptr<engine::AnimationClip>, std::vector<int>> _dicClipEventIds;
};
