/*
 * Gives the game a device implementation of ITarvoSdk that keeps one reference to the host
 * activity and no record of what was asked. Init has to run before the other operations, since
 * they all work through that reference. The public overrides end in one of two private helpers,
 * one for commands and one for yes/no queries, and both are guarded by CanCall. The string
 * constants are placement names for the pageType arguments and are passed on as they stand.
 */
#pragma once
// The publisher's SDK on a device: each operation calls the host activity's Java method of the
// same name with its arguments boxed in order. Off Android, or with the master switch off, every
// operation does nothing and every query answers false.

#include "services/ITarvoSdk.h"

#include "engine/platform/JavaBridge.h"

class TarvoSdk : public ITarvoSdk
{
public:
    // Banner anchors (the host's gravity values).
    static constexpr int TOP = 48;
    // Goes to the host unchanged as the first argument of ShowBanner.
    static constexpr int BOTTOM = 80;

    // Rewarded-video placements.
    static constexpr const char* PAGE_GIFT = "gift";
    static constexpr const char* PAGE_HOME = "home";
    static constexpr const char* PAGE_MAIN = "main";
    static constexpr const char* PAGE_PAUSE = "pause";
    static constexpr const char* PAGE_EXIT = "exit";
    static constexpr const char* PAGE_LOADING = "loading";
    static constexpr const char* PAGE_SWITCHIN = "switchin";
    static constexpr const char* PAGE_APPOUT = "appout";
    static constexpr const char* PAGE_SUCCESS = "success";
    // Not the same text as INTERSTITIAL_PAGE_FAIL, which is "fail"; the two constants cannot stand
    // in for each other.
    static constexpr const char* PAGE_FAIL = "failed";
    static constexpr const char* PAGE_DOUBLE = "double";
    static constexpr const char* PAGE_EVALUATION = "evaluate";
    static constexpr const char* PAGE_CLUBINFO = "clubinfo";
    // A mail address, not a placement, although it stands in this list.
    static constexpr const char* EMIAL_URL = "support@nitrolanes.example";
    static constexpr const char* PAGE_TRY = "try";
    static constexpr const char* PAGE_STARTGAME = "StarGame";

    // Interstitial placements.
    static constexpr const char* INTERSTITIAL_PAGE_LV_GROUP = "lvset";
    // Same text as PAGE_PAUSE. "success" also appears in both lists, so the string alone does not
    // tell which kind of ad was meant.
    static constexpr const char* INTERSTITIAL_PAGE_PAUSE = "pause";
    static constexpr const char* INTERSTITIAL_PAGE_SHOP = "shop";
    static constexpr const char* INTERSTITIAL_PAGE_SUCCESS = "success";
    static constexpr const char* INTERSTITIAL_PAGE_FAIL = "fail";
    // "homepage" here, while the video list has "home" in PAGE_HOME.
    static constexpr const char* INTERSTITIAL_PAGE_HOME_PAGE = "homepage";
    static constexpr const char* INTERSTITIAL_PAGE_NEW_GUN = "newgun";

    bool enable = true; // kept for the host's side; the calls go by the manager's ENABLE

    // Fetches the host activity. On Android, a call made before this finds no activity, logs an
    // error and does not go out.
    void Init() override;
    void ShowInterstitial() override;
    void ShowInterstitial(const std::string& pageType, int Type) override;
    void ShowInterstitial(const std::string& pageType, int adType, int customVal) override;
    void SetShowHomeInterstitial(bool isNoad) override;
    void ShowSpecialInterstitial(bool isShowBefore, const std::string& pageType, int adType, int customVal) override;
    void ShowBanner(int anchor, const std::string& pageType) override;
    void HideBanner() override;
    bool HasBanner() override;
    void ShowVideo(int customVal, const std::string& pageType) override;
    bool HasVideo(const std::string& pageType) override;
    void ShowMore(const std::string& pageType) override;
    bool HasMore(const std::string& pageType) override;
    void ShowNative(float width, float height, float x, float y, const std::string& pageType) override;
    // The placement is not used: the same question goes to the host whatever pageType holds.
    bool HasNative(const std::string& pageType) override;
    void HideNative() override;
    bool HasInterstitialGift(const std::string& pageType) override;
    bool HasInterstitial(const std::string& pageType) override;
    void ShowGift(const std::string& pageType, int customVal) override;
    bool CheckCtrl(const std::string& key) override;
    void TrackEvent(const std::string& key) override;
    void ShowExit() override;
    void SetNotificationText(const std::string& title, const std::string& longTimePass,
                             const std::string& oneDayPass) override;
    void SetLevel(int level) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level) override;
    void Event(const std::string& eventType) override;
    void Event(const std::string& eventTypr, const std::string& label) override;
    void Event(const std::string& eventType, const std::map<std::string, std::string>& attributes) override;
    void FailLevel(const std::string& level) override;
    void ShowGoogleEvaluatePage() override;
    void VibrateOneShot(std::int64_t time, int amplitude) override;
    void VibrateMultiply(const std::vector<std::int64_t>& times, int repeat) override;
    void CloseVibrate() override;
    void OpenEmail(const std::string& receiver, const std::string& subject, const std::string& text) override;

private:
    // False when the call must not go out (off Android, switched off, or no host activity).
    bool CanCall() const;
    // The empty default serves host methods without parameters, such as HideBanner.
    void CallMethod(const std::string& name, const engine::JavaArgs& args = {});
    // False can mean that the host said no or that the call could not be made.
    bool CallBoolMethod(const std::string& name, const engine::JavaArgs& args = {});

    // Set by Init alone; empty before that and off Android, which CanCall takes as "no host".
    engine::JavaObject _aJavaObject;
};
