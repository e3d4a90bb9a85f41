#pragma once
// The game's face of the publisher SDK: rewarded videos for the screens, the analytics forwards
// of the SDK back-end, and the SDK's other operations. Everything goes to the SDK implementation
// that TarvoSdkManager holds; off Android queries answer false and nothing happens.

#include "core/foundation/BaseSinglton.h"
#include "services/StatEvent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TarvoAdManager : public BaseSinglton<TarvoAdManager>
{
public:
    void Init() override;
    // Empty: the first Instance has made the facade ready. Not the singleton's Build hook.
    void Bulid() {}

    // True when a rewarded video is ready for the placement.
    bool HaveVideo(const std::string& pageType);
    // `onFinish` runs with the echoed custom value once the SDK reports the video watched. With an
    // owner (the asking screen), a report that arrives after the owner is gone grants nothing.
    void PlayVideo(int customVal, const std::string& pageType, std::function<void(int)> onFinish);
    void PlayVideo(int customVal, const std::string& pageType, std::function<void(int)> onFinish,
                   const engine::Object& owner);

    void Event(StatEvent eventType);
    void Event(StatEvent eventType, const std::string& label);
    void Event(StatEvent eventType, const std::map<std::string, std::string>& attributes);
    void StartLevel(const std::string& levelid);
    void FinishLevel(const std::string& levelid);
    void FailLevel(const std::string& levelid);
    void SetUserLevel(int level);

    // Shows the banner only when the SDK has one.
    void ShowBanner(int anchor, const std::string& pageType);
    void HideBanner();
    // Not throttled.
    void ShowInterstitial(const std::string& PageTypes);
    void ShowExit();
    void ShowGoogleEvaluatePage();
    void ShowNative(float width, float height, float x, float y, const std::string& pageType);
    void HideNative();
    // An attribution event; counted once per device when asked, by the flushed marker "EventID" + id.
    void TrackEvent(const std::string& eventId, bool isCountDeviceNums);
    void VibrateOneShot(std::int64_t time, int amplitude);
    void VibrateMultiply(const std::vector<std::int64_t>& times, int repeat);
    void CloseVibrate();
    void SetShowHomeInterstitial(bool isNoad);
    void OpenEmail(const std::string& receiver, const std::string& subject, const std::string& text);
};
