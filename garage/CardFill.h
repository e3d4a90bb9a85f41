#pragma once
// Small writes the reward cards share: a child found by path under the card, its text, shown flag,
// fill or picture set when it exists (a card template may leave a part out), and the picture of a car.

#include "core/config/LanguageManager.h"
#include "core/progress/CarConfig.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <string_view>

namespace cards {

// The car's picture; the generic sports car where the sprites hold none of that name.
inline std::shared_ptr<engine::Sprite> CarPicture(const CarConfig& car)
{
    const std::string own = "Sprites/" + car.CarIamge;
    engine::AssetManager& assets = engine::Runtime::Current().assets();
    return engine::Assets::Load<engine::Sprite>(assets.HasAddress(own) ? own : "Sprites/CarSports");
}

template <class C> C* Child(engine::SceneObject& card, std::string_view path)
{
    engine::Transform* t = path.empty() ? &card.transform() : card.transform().Find(path);
    return t ? t->gameObject().GetComponent<C>() : nullptr;
}

inline void SetText(engine::SceneObject& card, std::string_view path, std::string_view value)
{
    if (engine::Text* text = Child<engine::Text>(card, path))
        text->text = std::string(value);
}

inline void SetShown(engine::SceneObject& card, std::string_view path, bool on)
{
    if (engine::Transform* t = card.transform().Find(path))
        t->gameObject().SetActive(on);
}

inline void SetFill(engine::SceneObject& card, std::string_view path, float amount)
{
    if (engine::Image* image = Child<engine::Image>(card, path))
        image->fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

// Picture and name of a car card.
inline void SetCar(engine::SceneObject& card, const CarConfig& car, std::string_view picture, std::string_view name)
{
    if (engine::Image* image = Child<engine::Image>(card, picture))
        image->sprite = CarPicture(car);
    SetText(card, name, LanguageManager::Instance()->GetValue(car.CarNameId));
}

} // namespace cards
