#pragma once
// The persistent frame and timer hub: re-broadcasts the frame update to subscribers, runs
// delayed calls on scaled and unscaled time, and hosts the routines of code that is not a
// scene component, so they keep running across scene loads.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TimerManager : public engine::Component
{
public:
    using UpdateDelegate = std::function<void()>;
    using WaitToDoHandle = std::function<void()>;

    class DelayHandleInstance
    {
    public:
        float WaitTime;
        WaitToDoHandle Handle;

        DelayHandleInstance(float waitTime, WaitToDoHandle handle) : WaitTime(waitTime), Handle(std::move(handle)) {}
        void Execute()
        {
            if (Handle)
                Handle();
        }
        void ClearHandle() { Handle = nullptr; }
    };
    using DelayHandle = std::shared_ptr<DelayHandleInstance>;

    static TimerManager* Instance();

    engine::Event<> UpdateEvent;
    engine::Event<> FixedUpdateEvent;
    engine::Event<> LateUpdateEvent;

    DelayHandle AddDelayInvoke(float waitTime, WaitToDoHandle handle);
    DelayHandle AddUnScaleDelayInvoke(float waitTime, WaitToDoHandle handle);

    void Init() {}
    void Build() {}

    std::size_t PendingDelayCount() const { return _listDelayHandleInstances.size(); }
    std::size_t PendingUnscaledDelayCount() const { return _listUnscaleDelayHandleInstacne.size(); }

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    static void RunDue(std::vector<DelayHandle>& list, float elapsed);

    static inline engine::Ref<TimerManager> _instance;
    static inline std::mutex _lock;

    std::vector<DelayHandle> _listDelayHandleInstances;
    std::vector<DelayHandle> _listUnscaleDelayHandleInstacne;
};
