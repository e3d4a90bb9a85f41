/*
 * Turns the game's SDK requests into calls by name on the Android host activity. Init fetches the
 * activity; after that an operation packs its arguments into a JavaArgs list and hands it to
 * CallMethod or, when it wants an answer, to CallBoolMethod. Both ask CanCall first, so the
 * switch, the platform and a missing activity are handled in one place. Nothing here waits for an
 * ad to finish: the host's later answers come in through TarvoSdkCallback.
 */
#include "services/TarvoSdk.h"

#include "services/TarvoSdkManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

static bool OnAndroid()
{
    return engine::Runtime::Current().application().IsAndroid();
}

// The argument types only: values can be personal (an e-mail address) and stay out of the log.
static std::string DescribeArgs(const engine::JavaArgs& args)
{
    // An empty list gives "()"; two arguments give their type names in call order with a comma
    // between.
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += engine::JavaTypeName(args[i]);
    }
    return text + ")";
}

static void LogCall(const std::string& name, const engine::JavaArgs& args)
{
    engine::Log::Info("Call java method : " + name + " , agrus : " + DescribeArgs(args));
}

// Does not look at ENABLE, so the activity is held even while the switch is off and calls can go
// out once it is turned on. If the fetch fails, the object stays empty and CanCall refuses later
// calls.
void TarvoSdk::Init()
{
    if (!OnAndroid())
        return;
    _aJavaObject = engine::Runtime::Current().javaBridge().activity();
    if (!_aJavaObject)
        engine::Log::Error("Can not fetch the android java object");
}

bool TarvoSdk::CanCall() const
{
    // Tested before the activity: off Android Init leaves the object empty on purpose, and that
    // must not be logged as an error.
    if (!TarvoSdkManager::ENABLE || !OnAndroid())
        return false;
    if (!_aJavaObject) {
        engine::Log::Error("android java object is null, current platform : " +
                           engine::Runtime::Current().application().platform);
        return false;
    }
    return true;
}

void TarvoSdk::CallMethod(const std::string& name, const engine::JavaArgs& args)
{
    if (!CanCall())
        return;
    _aJavaObject.Call(name, args);
    LogCall(name, args);
}

bool TarvoSdk::CallBoolMethod(const std::string& name, const engine::JavaArgs& args)
{
    // This false looks the same as the host answering no, so "cannot ask" reads as "not available"
    // to the caller.
    if (!CanCall())
        return false;
    LogCall(name, args);
    return _aJavaObject.Call<bool>(name, args);
}

void TarvoSdk::ShowInterstitial()
{
    CallMethod("ShowInterstitial");
}

// The three forms share one host name and differ only in their argument list, so the order and
// types given here are what sets them apart.
void TarvoSdk::ShowInterstitial(const std::string& pageType, int Type)
{
    CallMethod("ShowInterstitial", {pageType, Type});
}

void TarvoSdk::ShowInterstitial(const std::string& pageType, int adType, int customVal)
{
    CallMethod("ShowInterstitial", {pageType, adType, customVal});
}

void TarvoSdk::SetShowHomeInterstitial(bool isNoad)
{
    CallMethod("SetShowHomeInterstitial", {isNoad});
}

void TarvoSdk::ShowSpecialInterstitial(bool isShowBefore, const std::string& pageType, int adType, int customVal)
{
    CallMethod("ShowSpecialInterstitial", {isShowBefore, pageType, adType, customVal});
}

void TarvoSdk::ShowBanner(int anchor, const std::string& pageType)
{
    CallMethod("ShowBanner", {anchor, pageType});
}

void TarvoSdk::HideBanner()
{
    CallMethod("HideBanner");
}

bool TarvoSdk::HasBanner()
{
    return CallBoolMethod("HasBanner");
}

void TarvoSdk::ShowVideo(int customVal, const std::string& pageType)
{
    CallMethod("ShowVideo", {customVal, pageType});
}

bool TarvoSdk::HasVideo(const std::string& pageType)
{
    return CallBoolMethod("HasVideo", {pageType});
}

void TarvoSdk::ShowMore(const std::string& pageType)
{
    CallMethod("ShowMore", {pageType});
}

bool TarvoSdk::HasMore(const std::string& pageType)
{
    return CallBoolMethod("HasMore", {pageType});
}

// The size goes before the position, and all four numbers are passed as floats.
void TarvoSdk::ShowNative(float width, float height, float x, float y, const std::string& pageType)
{
    CallMethod("ShowNative", {width, height, x, y, pageType});
}

// The host's method takes no placement.
bool TarvoSdk::HasNative(const std::string& /*pageType*/)
{
    return CallBoolMethod("HasNative");
}

void TarvoSdk::HideNative()
{
    CallMethod("HideNative");
}

bool TarvoSdk::HasInterstitialGift(const std::string& pageType)
{
    return CallBoolMethod("HasInterstitialGift", {pageType});
}

bool TarvoSdk::HasInterstitial(const std::string& pageType)
{
    return CallBoolMethod("HasInterstitial", {pageType});
}

void TarvoSdk::ShowGift(const std::string& pageType, int customVal)
{
    CallMethod("ShowGift", {pageType, customVal});
}

bool TarvoSdk::CheckCtrl(const std::string& key)
{
    return CallBoolMethod("CheckCtrl", {key});
}

// The host's name for this operation is not the C++ one: it is TrackAdjustEvent.
void TarvoSdk::TrackEvent(const std::string& key)
{
    CallMethod("TrackAdjustEvent", {key});
}

void TarvoSdk::ShowExit()
{
    CallMethod("ShowExit");
}

void TarvoSdk::SetNotificationText(const std::string& title, const std::string& longTimePass,
                                   const std::string& oneDayPass)
{
    CallMethod("SetNotificationText", {title, longTimePass, oneDayPass});
}

void TarvoSdk::SetLevel(int level)
{
    CallMethod("SetLevel", {level});
}

void TarvoSdk::StartLevel(const std::string& level)
{
    CallMethod("StartLevel", {level});
}

void TarvoSdk::FinishLevel(const std::string& level)
{
    CallMethod("FinishLevel", {level});
}

void TarvoSdk::Event(const std::string& eventType)
{
    CallMethod("Event", {eventType});
}

void TarvoSdk::Event(const std::string& eventTypr, const std::string& label)
{
    CallMethod("Event", {eventTypr, label});
}

// The map is wrapped into one Java argument, so the list has two entries, as in the label form.
void TarvoSdk::Event(const std::string& eventType, const std::map<std::string, std::string>& attributes)
{
    CallMethod("Event", {eventType, engine::JavaStringMap(attributes)});
}

void TarvoSdk::FailLevel(const std::string& level)
{
    CallMethod("FailLevel", {level});
}

void TarvoSdk::ShowGoogleEvaluatePage()
{
    CallMethod("ShowGoogleEvaluatePage");
}

// The duration stays a 64-bit value and the amplitude an int; changing either C++ type changes the
// argument type the host receives.
void TarvoSdk::VibrateOneShot(std::int64_t time, int amplitude)
{
    CallMethod("VibrateOneShot", {time, amplitude});
}

// The vector is wrapped as one Java long array, so the host gets two arguments whatever the number
// of times.
void TarvoSdk::VibrateMultiply(const std::vector<std::int64_t>& times, int repeat)
{
    CallMethod("VibrateMultiply", {engine::JavaLongArray(times), repeat});
}

void TarvoSdk::CloseVibrate()
{
    CallMethod("CloseVibrate");
}

void TarvoSdk::OpenEmail(const std::string& receiver, const std::string& subject, const std::string& text)
{
    CallMethod("OpenEmail", {receiver, subject, text});
}
