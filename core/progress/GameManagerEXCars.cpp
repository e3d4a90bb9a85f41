// The progress service's cars outside the assembly from fragments (the trial car and the timed
// gift car) and the countdown and number displays the garage screens share.

#include "core/progress/GameManagerEX.h"

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/config/CarPropertyContent.h"
#include "core/config/ConfigError.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/PlayerPrefsName.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/StatManager.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Offers an unowned car on trial, counts down to the gift car and grants it, and animates the
// numbers and bars of the reward screens. CarNextConfig works out the raised statistics first and
// touches the trial copy last, and ClearConfig later puts that same copy back to its first levels.
// GtrGiftTimeCountDown is the timed way into GetGtrGift, which does nothing until a garage model
// is shown. The display routines return tweens that hold their text or image by reference and
// check it at each step.
constexpr std::int64_t TICKS_PER_SECOND = 10000000LL;
constexpr std::int64_t CUT_HOURS = 6;
// A stored number of cuts below 0 or above this leaves the remaining time at 0, so the gift falls
// due at once.
constexpr int MAX_VIDEO_CUTS = 3;
constexpr std::size_t GIFT_CAR_INDEX = 4;
constexpr int GIFT_COUNTDOWN_TEXT = 2030002;
constexpr float TEXT_COUNT_TIME = 1.0f;
constexpr float DIGIT_COUNT_TIME = 0.4f;

// The first car that is neither owned nor a show car: the one offered on trial.
CarConfig* TrialCandidate(GameManagerEX& progress)
{
    ::CarConfigSum* cars = CarManager::Instance()->CarConfigSum.get();
    // Without a loaded catalogue there is no candidate, and CarNextConfig answers false.
    if (!cars)
        return nullptr;
    for (CarConfig& car : cars->carConfigs)
        if (!progress.GetBoughtCar(car.carId) && !car.isShowCar)
            return &car;
    return nullptr;
}

// Levels count from 1, so level 3 reads values[2]. A level outside the row throws instead of
// reading past the vector, and CarNextConfig turns that into a logged failure.
float ValueAtLevel(const std::vector<float>& values, int level, const CarConfig& car, const char* property)
{
    if (level < 1 || level > int(values.size()))
        throw ConfigError("CarProperty row " + std::to_string(car.carId) + ": " + property + " level " +
                          std::to_string(level) + " is outside its " + std::to_string(values.size()) + " values");
    return values[std::size_t(level - 1)];
}

std::string TwoDigits(std::int64_t value)
{
    // The longest 64-bit value takes 20 characters with its sign, so 24 bytes hold it and the
    // terminator. Two digits are a minimum: 7 gives "07" and 125 stays "125".
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", (long long)value);
    return text;
}

} // namespace

// ---- trial car ----

bool GameManagerEX::CarNextConfig()
{
    CarConfig* candidate = TrialCandidate(*this);
    if (!candidate)
        return false;
    CarManager* cars = CarManager::Instance();
    // This is a local copy, so a lookup that throws halfway leaves no half-raised car behind.
    // Statistics not assigned below keep their catalogue values.
    CarStat raised = candidate->baseStat;
    try {
        const CarPropertyContent& row = cars->GetPropertyContentConfig(candidate->carId);
        if (candidate->carCeilings.empty())
            throw ConfigError("CarConfigSum: car " + std::to_string(candidate->carId) + " has no star caps");
        // There is one cap entry per star, so the number of entries is the top star and the last
        // entry holds its caps: with five entries the car becomes star 5. The check for an empty
        // list must come first, because back() needs an element.
        raised.carLevel = int(candidate->carCeilings.size());
        const CarCeiling& caps = candidate->carCeilings.back();
        raised.acceleration =
            ValueAtLevel(row.carAccelerationNumInts, caps.accelerationLevel, *candidate, "acceleration");
        raised.maxSpeed = ValueAtLevel(row.carHighSpeedNumInts, caps.hignSpeedLevel, *candidate, "top speed");
        raised.nitrogenTime = ValueAtLevel(row.carNitrogenNumInts, caps.nitrogenLevel, *candidate, "nitro");
        raised.shieldTime = ValueAtLevel(row.carShelidNumInts, caps.shieldTimeLevel, *candidate, "shield");
    } catch (const ConfigError& e) {
        engine::Log::Error(std::string("trial car: ") + e.what());
        return false;
    }
    // The trial copy is made only after each lookup has succeeded, which is what lets a false
    // answer mean that nothing changed.
    cars->MakeTrialCopy(*candidate).baseStat = raised;
    return true;
}

void GameManagerEX::ClearConfig()
{
    CarManager* cars = CarManager::Instance();
    CarConfig* trial = cars->TrialVehicleConfig;
    if (!trial)
        return;
    try {
        cars->SetCarLevels(*trial, 1, 1, 1, 1, 1);
    } catch (const ConfigError& e) {
        // The copy is only ever raced after CarNextConfig, which read the same row.
        engine::Log::Error(std::string("trial car: ") + e.what());
    }
}

// ---- gift car ----

void GameManagerEX::GtrGiftTimeCountDown(engine::Text& text, bool isMain)
{
    // File time counts units of 100 nanoseconds, so seconds and hours are multiplied by
    // TICKS_PER_SECOND before they are added to it.
    const std::int64_t now = engine::Runtime::Current().clock().UtcFileTime();
    // Without a due time the wait would read six hours at every frame and never end: it starts now.
    if (!ProgressStore::GetFileTime(PlayerPrefsName::CarGiftTimeGTR))
        SetGtrGiftTime(now + GIFT_DEFAULT_HOURS * 3600 * TICKS_PER_SECOND);
    const int cuts = PlayerPrefsTools::VideoCarCutTimeNum();
    std::int64_t left = 0;
    // Cuts are added to the present instead of being written into the due time, so the stored
    // value stays as it was. With 10 hours to go, one cut leaves 4 hours, and two give minus 2,
    // which grants the car.
    if (cuts >= 0 && cuts <= MAX_VIDEO_CUTS)
        left = GtrGiftTime() - (now + cuts * CUT_HOURS * 3600 * TICKS_PER_SECOND);
    if (left > 0) {
        // Hours are the only part not wrapped: 45296 seconds show as "12 : 34 : 56", and 36 hours
        // start as "36 : 00 : 00". The last fraction of a second still counts as waiting and shows
        // zeros.
        const std::int64_t seconds = left / TICKS_PER_SECOND;
        const std::string shown =
            TwoDigits(seconds / 3600) + " : " + TwoDigits(seconds / 60 % 60) + " : " + TwoDigits(seconds % 60);
        text.text = isMain ? shown : LanguageManager::Instance()->GetValueToFormat(GIFT_COUNTDOWN_TEXT, {shown});
        return;
    }
    text.gameObject().SetActive(false);
    GetGtrGift();
}

void GameManagerEX::GetGtrGift()
{
    CarManager* cars = CarManager::Instance();
    // An empty list means no garage model is shown yet. Nothing has been changed at this point, so
    // a later call can still make the grant.
    if (cars->carList.empty())
        return;
    if (!cars->CarConfigSum || cars->CarConfigSum->carConfigs.size() <= GIFT_CAR_INDEX) {
        if (!_giftCarMissingLogged)
            engine::Log::Error("gift car: the car catalogue has no car " + std::to_string(GIFT_CAR_INDEX + 1));
        _giftCarMissingLogged = true;
        return;
    }
    CarConfig& gift = cars->CarConfigSum->carConfigs[GIFT_CAR_INDEX];
    IsGiveGtrGift = false;
    if (giftCarScreens.hidePanels)
        giftCarScreens.hidePanels();
    // UnlockAfterWin and GameWinBack test this flag before they set a due time, so setting it here
    // keeps them from starting another wait.
    PlayerPrefsTools::SetIsVehicleGiftEnd(true);
    cars->DestroyCar();
    cars->CurShowCarConfig = &gift;
    // Buy returns null for a car that is already owned. The result is not used, so the car is
    // still loaded and shown in that case.
    Buy(gift);
    GameConfig::CameraState = GarageCameraState::GetNewCarCamera;
    cars->Loadcar(&gift);
    if (giftCarScreens.showNewCar)
        giftCarScreens.showNewCar();
    StatManager::instance()->FirstEvent(StatEvent::GetSponSorCarNum);
    // Raised last, so listeners run after the purchase, the loading request and the screen change.
    onGetGtr.Raise();
}

// ---- countdowns and number displays ----

std::string GameManagerEX::UpdateTime(int inputTime, bool isNeedHour)
{
    // Both forms come from the same three parts: 3725 seconds give "02:05" with isNeedHour and
    // "01:02" without it. Minutes wrap at the hour, so the first form does not show whole hours.
    const int hours = inputTime / 3600;
    const int minutes = inputTime / 60 % 60;
    const int seconds = inputTime % 60;
    return isNeedHour ? TwoDigits(minutes) + ":" + TwoDigits(seconds) : TwoDigits(hours) + ":" + TwoDigits(minutes);
}

engine::Tween GameManagerEX::TextAnimtion(int oldValue, int newValue, engine::Text& textState, const std::string& count)
{
    // The sound is optional: without an audio manager the count still runs.
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(audio->uiAudio->progressBarAdd);
    // Getter and setter share this number, and the shared pointer keeps it alive after the method
    // has returned, for as long as the tween holds them.
    auto value = std::make_shared<int>(oldValue);
    engine::Ref<engine::Text> text = &textState;
    return engine::Tween::To([value] { return *value; },
                             [value, text, count](int v) {
                                 *value = v;
                                 if (engine::Text* shown = text.get())
                                     shown->text = std::to_string(v) + "/" + count;
                             },
                             newValue, TEXT_COUNT_TIME)
        .SetTarget(textState);
}

engine::Tween GameManagerEX::DoProgress(engine::Image& image, float starvalue, float endvalue, float duration)
{
    engine::Log::Info("progress from " + std::to_string(starvalue));
    // The getter reads the bar itself, so the fill has to be set before the tween is built for it
    // to start at starvalue.
    image.fillAmount = starvalue;
    engine::Ref<engine::Image> bar = &image;
    return engine::Tween::To([bar] { return bar ? bar->fillAmount : 0.0f; },
                             [bar](float v) {
                                 if (engine::Image* shown = bar.get())
                                     shown->fillAmount = v;
                             },
                             endvalue, duration)
        .SetTarget(image);
}

engine::Tween GameManagerEX::DigitalAnimation(int _newnum, int _oldnum, engine::Text& _text)
{
    // The count runs as a float so that it moves smoothly between whole numbers; only the text is
    // cut to a whole one.
    auto value = std::make_shared<float>(float(_oldnum));
    engine::Ref<engine::Text> text = &_text;
    return engine::Tween::To([value] { return *value; },
                             [value, text](float v) {
                                 *value = v;
                                 // Rounding is downward, so 12.9 shows as 12 on the way up, and
                                 // the new number appears only once it is reached.
                                 if (engine::Text* shown = text.get())
                                     shown->text = std::to_string((long long)std::floor(v));
                             },
                             float(_newnum), DIGIT_COUNT_TIME)
        .SetTarget(_text);
}
