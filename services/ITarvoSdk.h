/*
 * Forms the boundary below TarvoAdManager, which turns the game's typed calls into the plain
 * strings, numbers and containers used here. Calls pass through to the current implementation,
 * while rules such as reporting an event once or checking for a banner first are kept by the
 * callers. No method takes a callback, so the outcome of a video has to come back by another
 * route.
 */
#pragma once
// The operations of the publisher's SDK: ads, analytics reports, attribution, vibration, the
// store rating page, the exit dialog and mail. `TarvoSdk` reaches the real SDK on a device.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ITarvoSdk
{
public:
    virtual ~ITarvoSdk() = default;

    virtual void Init() = 0;
    virtual void ShowInterstitial() = 0;
    // TarvoAdManager uses this form with type 0. The overloads differ in their number of
    // arguments, so adding a default value to one could make calls ambiguous.
    virtual void ShowInterstitial(const std::string& pageType, int Type) = 0;
    virtual void ShowInterstitial(const std::string& pageType, int adType, int customVal) = 0;
    virtual void SetShowHomeInterstitial(bool isNoad) = 0;
    virtual void ShowSpecialInterstitial(bool isShowBefore, const std::string& pageType, int adType, int customVal) = 0;
    virtual void ShowBanner(int anchor, const std::string& pageType) = 0;
    virtual void HideBanner() = 0;
    // TarvoAdManager asks this before each ShowBanner and skips the call on false.
    virtual bool HasBanner() = 0;
    // The number comes before the page type here, the reverse of ShowGift and the interstitial
    // calls.
    virtual void ShowVideo(int customVal, const std::string& pageType) = 0;
    virtual bool HasVideo(const std::string& pageType) = 0;
    virtual void ShowMore(const std::string& pageType) = 0;
    virtual bool HasMore(const std::string& pageType) = 0;
    virtual void ShowNative(float width, float height, float x, float y, const std::string& pageType) = 0;
    virtual bool HasNative(const std::string& pageType) = 0;
    virtual void HideNative() = 0;
    virtual bool HasInterstitialGift(const std::string& pageType) = 0;
    virtual bool HasInterstitial(const std::string& pageType) = 0;
    virtual void ShowGift(const std::string& pageType, int customVal) = 0;
    virtual bool CheckCtrl(const std::string& key) = 0;
    // Repeats are not filtered at this level; TarvoAdManager::TrackEvent does that when asked to
    // count an event once.
    virtual void TrackEvent(const std::string& key) = 0;
    virtual void ShowExit() = 0;
    virtual void SetNotificationText(const std::string& title, const std::string& longTimePass,
                                     const std::string& oneDayPass) = 0;
    // Receives the player's level from SetUserLevel, unlike the three level reports, which take a
    // text label.
    virtual void SetLevel(int level) = 0;
    virtual void StartLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level) = 0;
    // Events arrive by name: TarvoAdManager converts each StatEvent with StatEventName before
    // calling any of the three forms.
    virtual void Event(const std::string& eventType) = 0;
    virtual void Event(const std::string& eventTypr, const std::string& label) = 0;
    virtual void Event(const std::string& eventType, const std::map<std::string, std::string>& attributes) = 0;
    virtual void FailLevel(const std::string& level) = 0;
    virtual void ShowGoogleEvaluatePage() = 0;
    virtual void VibrateOneShot(std::int64_t time, int amplitude) = 0;
    virtual void VibrateMultiply(const std::vector<std::int64_t>& times, int repeat) = 0;
    virtual void CloseVibrate() = 0;
    virtual void OpenEmail(const std::string& receiver, const std::string& subject, const std::string& text) = 0;
};
