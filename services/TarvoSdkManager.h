#pragma once
// Owns the SDK implementation in use and the requests that wait for the SDK's answer: the
// rewarded video, the interstitial (throttled per custom value) and the exit dialog. Each
// answer is taken once, by the request it answers; anything else is logged and grants nothing.

#include "services/ITarvoSdk.h"

#include "engine/core/Event.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine {
class StaticReset;
}

class TarvoSdkManager
{
public:
    static inline bool ENABLE = true; // master switch of every Java call
    static constexpr int VEDIO_CUSTOM_REVIVE = 0;
    static constexpr int VEDIO_CUSTOM_ADDMONEY = 1;
    static constexpr int INTERSECT_CUSTOM_EXIT = 6;
    static constexpr int INTERSECT_CUSTOM_FIRST = 2;
    static constexpr int INTERSECT_CUSTOM_STARTLEVEL = 3;
    static constexpr int INTERSECT_CUSTOM_PAUSE = 4;
    static constexpr int INTERSECT_CUSTOM_ENDLEVEL = 5;
    static constexpr int INTERSECT_CUSTOM_FAIL = 7;

    using Callback = std::function<void(int)>;

    // Created on first use with its "Global" receiver, which lives for the whole run.
    static TarvoSdkManager* Instance();

    // Nothing to build: Instance has made the manager ready.
    void Build() {}

    ITarvoSdk* CurTarvoSdk() const { return _curTarvoSdk.get(); }
    void SetCurTarvoSdk(std::unique_ptr<ITarvoSdk> sdk) { _curTarvoSdk = std::move(sdk); }

    // Replaces any earlier video request. With an owner, a completion that arrives after the owner
    // is gone is late and grants nothing.
    void PlayVideo(int customVal, const std::string& pagetype, Callback onFinish);
    void PlayVideo(int customVal, const std::string& pagetype, Callback onFinish, engine::Lifetime owner);
    // The SDK's completion: runs the waiting request's callback once, if `customVal` answers it.
    void InvokeVedioCallback(int customVal);
    bool HasPendingVideo() const { return _videoPending; }

    // Shows an interstitial unless one with the same custom value was shown too recently; then
    // `onClosed` runs at once.
    void ShowInterstitial(const std::string& pageType, int customVal, Callback onClosed);
    // The SDK's close: runs the waiting interstitial's callback once, and quits after the exit
    // interstitial.
    void InvokeIntersectCallback(int customVal);
    // True when an interstitial may show again: the spacing is 90 s of game time, 120 s once more
    // than 240 s have passed since the manager was created.
    static bool InterstitialDue(float sinceStart, float sinceLast);

    // Asks for the SDK's exit dialog; only its answer 1 quits.
    void ShowExit();
    void InvokeExitCallback(int value);

    ~TarvoSdkManager();

private:
    TarvoSdkManager() = default;
    void Init();

    static inline std::atomic<TarvoSdkManager*> _instace{nullptr};
    static inline std::mutex _lock;
    static engine::StaticReset _reset;

    std::unique_ptr<ITarvoSdk> _curTarvoSdk;
    float _startTime = 0.0f;

    Callback _onCallback;
    bool _videoPending = false;
    int _videoCustomVal = 0;
    std::optional<engine::Lifetime> _videoOwner;

    Callback _onIntersectCallback;
    std::optional<int> _intersectCustomVal;
    std::map<int, float> _mapIntesectTime;

    bool _exitAsked = false;
};
