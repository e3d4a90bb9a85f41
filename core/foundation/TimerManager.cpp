/*
 * Creates the hub on first use and drives it from the frame callbacks. Update raises its event
 * first and then counts down the two delay lists, one on scaled and one on unscaled time, so a
 * delay added by an update subscriber already loses this frame's time.
 */
#include "core/foundation/TimerManager.h"

#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

TimerManager* TimerManager::Instance()
{
    if (TimerManager* live = _instance.get())
        return live;
    std::lock_guard<std::mutex> guard(_lock);
    // Looked up again under the lock, since another caller may have created the hub while this one
    // waited.
    if (TimerManager* live = _instance.get())
        return live;
    auto* object = engine::SceneObject::Create("(Singleton)UITimerManager");
    engine::DontDestroyOnLoad(object);
    TimerManager* hub = object->AddComponent<TimerManager>();
    _instance = hub;
    return hub;
}

TimerManager::DelayHandle TimerManager::AddDelayInvoke(float waitTime, WaitToDoHandle handle)
{
    auto entry = std::make_shared<DelayHandleInstance>(waitTime, std::move(handle));
    _listDelayHandleInstances.push_back(entry);
    return entry;
}

TimerManager::DelayHandle TimerManager::AddUnScaleDelayInvoke(float waitTime, WaitToDoHandle handle)
{
    auto entry = std::make_shared<DelayHandleInstance>(waitTime, std::move(handle));
    _listUnscaleDelayHandleInstacne.push_back(entry);
    return entry;
}

void TimerManager::Update()
{
    if (UpdateEvent.Count() > 0)
        UpdateEvent.Raise();
    RunDue(_listDelayHandleInstances, engine::Time::deltaTime());
    RunDue(_listUnscaleDelayHandleInstacne, engine::Time::unscaledDeltaTime());
}

// Newest first; calls added while walking are first counted down next frame.
void TimerManager::RunDue(std::vector<DelayHandle>& list, float elapsed)
{
    for (std::size_t i = list.size(); i-- > 0;) {
        // A callback may have left the list shorter than the walk expects.
        if (i >= list.size())
            continue;
        // This shared copy keeps the entry alive while its callback runs, even if the list
        // changes.
        DelayHandle entry = list[i];
        entry->WaitTime -= elapsed;
        if (entry->WaitTime > 0.0f)
            continue;
        // A throwing callback is logged and still leaves the list.
        engine::Guarded("delayed call", [&] { entry->Execute(); });
        // Searched anew because the callback may have changed the list, so i need not point at
        // this entry any more.
        auto it = std::find(list.begin(), list.end(), entry);
        if (it != list.end())
            list.erase(it);
    }
}

void TimerManager::FixedUpdate()
{
    if (FixedUpdateEvent.Count() > 0)
        FixedUpdateEvent.Raise();
}

void TimerManager::LateUpdate()
{
    if (LateUpdateEvent.Count() > 0)
        LateUpdateEvent.Raise();
}
