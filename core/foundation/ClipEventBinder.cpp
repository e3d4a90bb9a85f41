/*
 * Ties callbacks to clip events by number. AddEvent puts an event with a fresh id on the clip and
 * files the callback under that id; when the event's message arrives, OnMessage passes the id to
 * DoEvent, which looks the callback up. The id list per clip lets removal find the callbacks that
 * belong to it.
 */
#include "core/foundation/ClipEventBinder.h"

#include "engine/anim/AnimationClip.h"

#include <variant>

namespace {
constexpr const char* DO_EVENT = "DoEvent";
}

void ClipEventBinder::AddEvent(const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime,
                               EventHandle handle)
{
    if (!clip)
        return;
    const int id = GetEventId();
    // On a 2 second clip, a normalizedTime of 0.25 puts the event at 0.5 seconds.
    clip->AddEvent({clip->length() * normalizedTime, DO_EVENT, id});
    _dicEventHandles[id] = std::move(handle);
    _dicClipEventIds[clip].push_back(id);
}

void ClipEventBinder::DoEvent(int eventID)
{
    auto it = _dicEventHandles.find(eventID);
    if (it != _dicEventHandles.end() && it->second)
        it->second();
}

void ClipEventBinder::RemoveClipEvent(const std::shared_ptr<engine::AnimationClip>& clip)
{
    if (!clip)
        return;
    if (auto it = _dicClipEventIds.find(clip); it != _dicClipEventIds.end()) {
        for (int id : it->second)
            _dicEventHandles.erase(id);
        _dicClipEventIds.erase(it);
    }
    clip->ClearEvents();
}

void ClipEventBinder::RemoveAllEvent()
{
    for (auto& [clip, ids] : _dicClipEventIds)
        clip->ClearEvents();
    _dicClipEventIds.clear();
    _dicEventHandles.clear();
    ResetEventId();
}

bool ClipEventBinder::OnMessage(std::string_view message, const engine::MessageArg& arg)
{
    if (message != DO_EVENT || !std::holds_alternative<int>(arg))
        return false;
    DoEvent(std::get<int>(arg));
    return true;
}
