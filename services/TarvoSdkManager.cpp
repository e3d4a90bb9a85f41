/*
 * Keeps at most one waiting video, one waiting interstitial and one open exit question, and
 * matches the SDK's answers to them. A request stores its callback and custom value before it
 * calls the SDK; the matching Invoke method compares the value, clears the request and then runs
 * the callback. Instance creates the manager, the SDK object and the receiver of the answers on
 * first use.
 */
#include "services/TarvoSdkManager.h"

#include "services/TarvoSdk.h"
#include "services/TarvoSdkCallback.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

// The pointer is emptied before the old manager is deleted, so the next Instance builds a new one.
engine::StaticReset TarvoSdkManager::_reset([] {
    delete _instace.exchange(nullptr);
    ENABLE = true;
});

TarvoSdkManager* TarvoSdkManager::Instance()
{
    if (TarvoSdkManager* live = _instace.load(std::memory_order_acquire))
        return live;
    std::lock_guard<std::mutex> guard(_lock);
    // Another thread may have built the manager while this one waited for the lock.
    if (TarvoSdkManager* live = _instace.load(std::memory_order_acquire))
        return live;
    auto* manager = new TarvoSdkManager();
    _instace.store(manager, std::memory_order_release);
    manager->Init();
    return manager;
}

TarvoSdkManager::~TarvoSdkManager() = default;

void TarvoSdkManager::Init()
{
    _curTarvoSdk = std::make_unique<TarvoSdk>();
    _startTime = engine::Time::time();
    _curTarvoSdk->Init();
    auto* receiver = engine::SceneObject::Create("Global");
    engine::DontDestroyOnLoad(receiver);
    receiver->AddComponent<TarvoSdkCallback>();
}

void TarvoSdkManager::PlayVideo(int customVal, const std::string& pagetype, Callback onFinish)
{
    _onCallback = std::move(onFinish);
    _videoPending = true;
    _videoCustomVal = customVal;
    _videoOwner.reset();
    _curTarvoSdk->ShowVideo(customVal, pagetype);
}

void TarvoSdkManager::PlayVideo(int customVal, const std::string& pagetype, Callback onFinish, engine::Lifetime owner)
{
    PlayVideo(customVal, pagetype, std::move(onFinish));
    // Set after the inner call, because that call clears the owner.
    _videoOwner = std::move(owner);
}

void TarvoSdkManager::InvokeVedioCallback(int customVal)
{
    const std::string what = "VedioPlayedCallback " + std::to_string(customVal);
    if (!_videoPending) {
        engine::Log::Warning(what + " answers no video request; nothing granted");
        return;
    }
    // The request stays pending: with 1 waiting, an answer of 0 is logged and a later 1 still
    // grants.
    if (customVal != _videoCustomVal) {
        engine::Log::Warning(what + " does not answer the video request for " + std::to_string(_videoCustomVal) +
                             "; nothing granted");
        return;
    }
    // The request is cleared before the callback runs, so a callback that starts another video
    // does not have its new request wiped. The owner is checked before it is reset.
    Callback callback = std::move(_onCallback);
    const bool late = _videoOwner && _videoOwner->expired();
    _onCallback = nullptr;
    _videoPending = false;
    _videoOwner.reset();
    if (late) {
        engine::Log::Warning(what + " arrived after its requester was gone; nothing granted");
        return;
    }
    if (callback)
        callback(customVal);
}

// Both comparisons are strict: at exactly 240 s the spacing is still 90 s, and exactly 90 s since
// the last one is not enough.
bool TarvoSdkManager::InterstitialDue(float sinceStart, float sinceLast)
{
    const float spacing = sinceStart > 240.0f ? 120.0f : 90.0f;
    return sinceLast > spacing;
}

void TarvoSdkManager::ShowInterstitial(const std::string& pageType, int customVal, Callback onClosed)
{
    const float now = engine::Time::time();
    auto last = _mapIntesectTime.find(customVal);
    // A value with no entry shows at once. For a manager created at 0 and a value shown at 100, a
    // request at 180 is refused (80 s), one at 200 shows (100 s), and one at 300 is refused
    // because 120 s now apply.
    if (last != _mapIntesectTime.end() && !InterstitialDue(now - _startTime, now - last->second)) {
        if (onClosed)
            onClosed(customVal);
        return;
    }
    _onIntersectCallback = std::move(onClosed);
    _intersectCustomVal = customVal;
    _mapIntesectTime[customVal] = now;
    _curTarvoSdk->ShowInterstitial(pageType, 0, customVal);
}

void TarvoSdkManager::InvokeIntersectCallback(int customVal)
{
    const std::string what = "InterstitialClosed " + std::to_string(customVal);
    if (!_intersectCustomVal) {
        engine::Log::Warning(what + " answers no interstitial; ignored");
        return;
    }
    if (customVal != *_intersectCustomVal) {
        engine::Log::Warning(what + " does not answer the interstitial for " + std::to_string(*_intersectCustomVal) +
                             "; ignored");
        return;
    }
    Callback callback = std::move(_onIntersectCallback);
    _onIntersectCallback = nullptr;
    _intersectCustomVal.reset();
    if (callback)
        callback(customVal);
    // Comes after the callback, so the callback's work is done before the game quits.
    if (customVal == INTERSECT_CUSTOM_EXIT)
        engine::Runtime::Current().application().Quit();
}

void TarvoSdkManager::ShowExit()
{
    _exitAsked = true;
    _curTarvoSdk->ShowExit();
}

void TarvoSdkManager::InvokeExitCallback(int value)
{
    if (!_exitAsked) {
        engine::Log::Warning("ExitCallback " + std::to_string(value) + " answers no exit dialog; ignored");
        return;
    }
    // Any answer ends the question, so a second 1 after a 0 is ignored.
    _exitAsked = false;
    if (value == 1)
        engine::Runtime::Current().application().Quit();
}
