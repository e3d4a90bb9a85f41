/*
 * Moves the charge bars whenever the player car reports a change. RegisteEvent must be called once
 * the car exists; from then on each event reaches Instance_onCharge, which works out the new
 * fraction and compares it with the last one to tell a rise from a fall. On a rise the growing bar
 * is tweened, on a fall it jumps and the shrinking bar slides down after it.
 */
#include "screens/UIFollowPlayer.h"

#include "screens/ScreenTexts.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/GraphicTweens.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(UIFollowPlayer);

void UIFollowPlayer::Fields(engine::Archive& a)
{
    a("imgIncressProgrssBar", imgIncressProgrssBar);
    a("imgFullProgressBar", imgFullProgressBar);
    a("imgDecressProgressBar", imgDecressProgressBar);
    a("stateOpen", stateOpen);
    a("stateNotOpen", stateNotOpen);
    a("tweenDuration", tweenDuration);
}

const GlobalConfig* UIFollowPlayer::globalConfig()
{
    GameManager* race = GameManager::instance.get();
    return race ? race->globalConfig.get() : nullptr;
}

void UIFollowPlayer::Start()
{
    screens::SetShown(stateNotOpen, true);
}

void UIFollowPlayer::OnDestroy()
{
    if (PlayerCarController* car = _car.get())
        car->onCharge.Unsubscribe(_chargeHandle);
    _increase.Kill();
}

void UIFollowPlayer::RegisteEvent()
{
    // The old subscription goes first, while _chargeHandle still belongs to it; the new handle
    // overwrites it below.
    if (PlayerCarController* old = _car.get())
        old->onCharge.Unsubscribe(_chargeHandle);
    _car = PlayerCarController::instance.get();
    if (PlayerCarController* car = _car.get())
        _chargeHandle = car->onCharge.Subscribe(GetLifetime(), [this] { Instance_onCharge(); });
}

float UIFollowPlayer::ChargePercent(int charge, int maxCharge)
{
    return maxCharge > 0 ? float(charge) / float(maxCharge) : 0.0f;
}

// The later checks override the earlier ones, so the highest third reached wins. With a maximum of
// 90, a charge of 29 gives 0, 30 gives 0.333, 60 gives 0.666 and 90 gives 1.
float UIFollowPlayer::FullBarFill(int charge, int maxCharge)
{
    float fill = 0.0f;
    if (float(charge) >= float(maxCharge) * ONE_BY_THREE)
        fill = ONE_BY_THREE;
    if (float(charge) >= float(maxCharge) * DOUBLE_ONE_BY_THREE)
        fill = DOUBLE_ONE_BY_THREE;
    if (charge >= maxCharge)
        fill = 1.0f;
    return fill;
}

void UIFollowPlayer::Instance_onCharge()
{
    PlayerCarController* car = PlayerCarController::instance.get();
    const GlobalConfig* tuning = globalConfig();
    if (!car)
        return;
    // Without a race config the maximum is 0, which makes the fraction 0 and shows the shield as
    // closed.
    const int maxCharge = tuning ? tuning->maxChargeValue : 0;
    const float p = ChargePercent(car->charge, maxCharge);
    const bool falling = p < _lastChargerPercent;
    if (engine::Image* grow = imgIncressProgrssBar.get()) {
        screens::SetShown(&grow->gameObject(), true);
        if (falling) {
            // A growth tween still running would go on writing its old, higher target over the
            // value set next.
            _increase.Kill();
            grow->fillAmount = p;
        } else {
            _increase = engine::TweenFillAmount(*grow, p, tweenDuration);
        }
    }
    const bool open = p >= ONE_BY_THREE;
    screens::SetShown(stateOpen, open);
    screens::SetShown(stateNotOpen, !open);
    if (engine::Image* full = imgFullProgressBar.get()) {
        screens::SetShown(&full->gameObject(), open);
        if (open)
            full->fillAmount = FullBarFill(car->charge, maxCharge);
    }
    if (engine::Image* shrink = imgDecressProgressBar.get()) {
        // The shrinking bar still holds the fill from before the fall, so a drop from 60 to 30 of
        // 90 slides from about 0.67 to 0.33 while the growing bar is already at 0.33.
        if (falling) {
            screens::SetShown(&shrink->gameObject(), true);
            engine::TweenFillAmount(*shrink, p, tweenDuration);
            shrink->color.a = 1.0f;
        } else {
            // Kept in step while hidden, so that the next fall starts from the right place.
            shrink->fillAmount = p;
            screens::SetShown(&shrink->gameObject(), false);
        }
    }
    // Stored last, because the rise or fall test above needs the previous value.
    _lastChargerPercent = p;
}
