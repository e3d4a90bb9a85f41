#pragma once
// What the clip event binders share: callbacks hung on points of clips, each a clip event calling
// DoEvent with an id of its own, kept per clip so that a clip's callbacks can go together.

#include "engine/core/Component.h"

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class AnimationClip;
} // namespace engine

class ClipEventBinder : public engine::Component
{
public:
    using EventHandle = std::function<void()>;

    // Runs `handle` whenever the clip passes normalizedTime x its length; a null clip does nothing.
    void AddEvent(const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime, EventHandle handle);
    void DoEvent(int eventID);
    // Forgets the clip's callbacks and removes every event of the clip, its own included.
    void RemoveClipEvent(const std::shared_ptr<engine::AnimationClip>& clip);
    void RemoveAllEvent();

    void Init() { ResetEventId(); }
    void ResetEventId() { _eventId = INT_MIN; }
    int GetEventId() { return _eventId++; }

protected:
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;
    // For the binders that let one callback go alone.
    void ForgetEvent(int eventID) { _dicEventHandles.erase(eventID); }

private:
    std::map<int, EventHandle> _dicEventHandles;
    int _eventId = INT_MIN;
    std::map<std::shared_ptr<engine::AnimationClip>, std::vector<int>> _dicClipEventIds;
};
