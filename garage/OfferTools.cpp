/*
 * Helpers that turn catalogue and language data into what an offer screen shows: texts, numbers, a
 * grade name, a car picture, a click sound. The free functions keep no state of their own and read
 * the shared managers at each call. The star row does keep state: Rebuild clears the old icons and
 * starts a chain in which Add places one star and then requests the next, with a generation number
 * telling current arrivals from outdated ones.
 */
#include "garage/OfferTools.h"

#include "ui/widgets/UITools.h"

#include "core/audio/AudioManager.h"
#include "core/config/LanguageManager.h"
#include "core/progress/CarConfig.h"

#include "engine/assets/AssetManager.h"
#include "engine/assets/Assets.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"

#include <charconv>

namespace offers {

std::string Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

std::string Text(int id, const std::string& slot)
{
    return LanguageManager::Instance()->GetValueToFormat(id, {slot});
}

std::string Number(float value)
{
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

void PlaySound(AudioClipRef UIAudio::*clip)
{
    AudioManager* audio = AudioManager::instance.get();
    // With no audio manager or no bank the call is silent; the member pointer picks the clip from
    // whichever bank is current.
    if (UIAudio* bank = audio ? audio->uiAudio.get() : nullptr)
        bank->PlayUIVoice(bank->*clip);
}

void SetCarPicture(engine::Image* image, const CarConfig& car)
{
    if (!image)
        return;
    const std::string address = "Sprites/" + car.CarIamge;
    const bool drawn = !car.CarIamge.empty() && engine::Runtime::Current().assets().HasAddress(address);
    image->sprite = UITools::LoadSprite(drawn ? address : FALLBACK_CAR_SPRITE);
}

std::string GradeName(const CarConfig& car)
{
    return std::string(engine::EnumName(car.carLevel));
}

void StarRow::Rebuild(engine::Transform* parent, int count)
{
    for (engine::Ref<engine::SceneObject>& star : _stars)
        if (engine::SceneObject* object = star.get())
            engine::Destroy(object);
    _stars.clear();
    // Raised before the early return, so a rebuild with a count of 0 also invalidates stars still
    // loading.
    const std::uint32_t generation = ++_generation;
    if (!parent || count <= 0)
        return;
    // One after the other, so the row keeps the order of the star levels.
    engine::Ref<engine::Transform> holder = parent;
    engine::Assets::InstantiateAsync(
        STAR_TEMPLATE, parent,
        [this, generation, holder, count](engine::SceneObject* star) { Add(star, generation, holder, count - 1); });
}

void StarRow::Add(engine::SceneObject* star, std::uint32_t generation, const engine::Ref<engine::Transform>& parent,
                  int remaining)
{
    // A failed load ends the chain: the stars after it are not requested.
    if (!star)
        return;
    if (generation != _generation || !parent) {
        engine::Destroy(star);
        return;
    }
    if (engine::Transform* lit = star->transform().Find(STAR_LIT))
        lit->gameObject().SetActive(true);
    _stars.emplace_back(star);
    // For a count of 3, Add runs with 2, 1 and 0 remaining, and the 0 stops it after the third
    // star.
    if (remaining <= 0)
        return;
    engine::Assets::InstantiateAsync(STAR_TEMPLATE, parent.get(),
                                     [this, generation, parent, remaining](engine::SceneObject* next) {
                                         Add(next, generation, parent, remaining - 1);
                                     });
}

} // namespace offers
