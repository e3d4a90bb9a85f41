/*
 * Gives the game one place to reach ads, event reports, vibration and the other publisher
 * functions. Most calls go to the current SDK through Sdk(), with event enums turned into names on
 * the way. Video playback and the exit dialog go through TarvoSdkManager instead, since they need
 * more than a single SDK call. The only state used here is the set of once-only markers that
 * TrackEvent keeps in the persistent store.
 */
#include "services/TarvoAdManager.h"

#include "services/TarvoSdkManager.h"

#include "engine/runtime/Runtime.h"

// Fetched anew for each call, so nothing here holds on to an old SDK if the manager's current one
// changes. The result is dereferenced directly, so the manager must have an SDK before any
// forwarding method is used.
static ITarvoSdk& Sdk()
{
    return *TarvoSdkManager::Instance()->CurTarvoSdk();
}

void TarvoAdManager::Init()
{
    BaseSinglton<TarvoAdManager>::Init();
    // Keeps the object alive across scene loads, so a race start does not destroy it.
    engine::DontDestroyOnLoad(&gameObject());
}

bool TarvoAdManager::HaveVideo(const std::string& pageType)
{
    return Sdk().HasVideo(pageType);
}

void TarvoAdManager::PlayVideo(int customVal, const std::string& pageType, std::function<void(int)> onFinish)
{
    // ShowVideo in the SDK interface has no callback parameter, so the manager takes onFinish
    // along with the request.
    TarvoSdkManager::Instance()->PlayVideo(customVal, pageType, std::move(onFinish));
}

void TarvoAdManager::PlayVideo(int customVal, const std::string& pageType, std::function<void(int)> onFinish,
                               const engine::Object& owner)
{
    // Hands over the owner's lifetime with the callback, for callbacks that use the owner; the
    // form above passes none.
    TarvoSdkManager::Instance()->PlayVideo(customVal, pageType, std::move(onFinish), owner.GetLifetime());
}

void TarvoAdManager::Event(StatEvent eventType)
{
    Sdk().Event(std::string(StatEventName(eventType)));
}

void TarvoAdManager::Event(StatEvent eventType, const std::string& label)
{
    Sdk().Event(std::string(StatEventName(eventType)), label);
}

void TarvoAdManager::Event(StatEvent eventType, const std::map<std::string, std::string>& attributes)
{
    // StatAttributes is this same map type, so PublisherStat's attributes arrive here without
    // conversion.
    Sdk().Event(std::string(StatEventName(eventType)), attributes);
}

void TarvoAdManager::StartLevel(const std::string& levelid)
{
    Sdk().StartLevel(levelid);
}

void TarvoAdManager::FinishLevel(const std::string& levelid)
{
    Sdk().FinishLevel(levelid);
}

void TarvoAdManager::FailLevel(const std::string& levelid)
{
    Sdk().FailLevel(levelid);
}

void TarvoAdManager::SetUserLevel(int level)
{
    Sdk().SetLevel(level);
}

void TarvoAdManager::ShowBanner(int anchor, const std::string& pageType)
{
    // Without a banner the request is dropped, not queued; the caller has to ask again later.
    if (Sdk().HasBanner())
        Sdk().ShowBanner(anchor, pageType);
}

void TarvoAdManager::HideBanner()
{
    Sdk().HideBanner();
}

void TarvoAdManager::ShowInterstitial(const std::string& PageTypes)
{
    Sdk().ShowInterstitial(PageTypes, 0);
}

// Through the manager, so that only an exit dialog that was asked for can quit.
void TarvoAdManager::ShowExit()
{
    TarvoSdkManager::Instance()->ShowExit();
}

void TarvoAdManager::ShowGoogleEvaluatePage()
{
    Sdk().ShowGoogleEvaluatePage();
}

void TarvoAdManager::ShowNative(float width, float height, float x, float y, const std::string& pageType)
{
    // Size comes before position. All four are floats, so swapped arguments would still compile.
    Sdk().ShowNative(width, height, x, y, pageType);
}

void TarvoAdManager::HideNative()
{
    Sdk().HideNative();
}

void TarvoAdManager::TrackEvent(const std::string& eventId, bool isCountDeviceNums)
{
    // The plain form neither reads nor writes a marker, so it can repeat freely and does not use
    // up the counted form.
    if (!isCountDeviceNums) {
        Sdk().TrackEvent(eventId);
        return;
    }
    engine::KeyValueStore& store = engine::Runtime::Current().store();
    const std::string key = "EventID" + eventId;
    // Any non-zero value means already sent. For an id "open" the key is "EventIDopen", separate
    // from the "event_" markers of StatManager.
    if (store.GetInt(key, 0) != 0)
        return;
    Sdk().TrackEvent(eventId);
    store.SetInt(key, 1);
    // Saved at once, so that the marker does not depend on a later save; otherwise the event could
    // be counted again after a restart.
    store.Save();
}

void TarvoAdManager::VibrateOneShot(std::int64_t time, int amplitude)
{
    Sdk().VibrateOneShot(time, amplitude);
}

void TarvoAdManager::VibrateMultiply(const std::vector<std::int64_t>& times, int repeat)
{
    Sdk().VibrateMultiply(times, repeat);
}

void TarvoAdManager::CloseVibrate()
{
    Sdk().CloseVibrate();
}

void TarvoAdManager::SetShowHomeInterstitial(bool isNoad)
{
    Sdk().SetShowHomeInterstitial(isNoad);
}

void TarvoAdManager::OpenEmail(const std::string& receiver, const std::string& subject, const std::string& text)
{
    Sdk().OpenEmail(receiver, subject, text);
}
