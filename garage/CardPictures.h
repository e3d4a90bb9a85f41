#pragma once
// The picture, frame and name of a car on a card, the pictures by the sprite names of its catalogue
// entry. A name the assets do not hold leaves the template's own picture, so a card never shows an
// empty frame.

#include "screens/ScreenTexts.h"

#include "core/progress/CarConfig.h"

#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"

#include <string>

namespace cards {

inline void SetPicture(engine::Image* image, const std::string& spriteName)
{
    const std::string address = "Sprites/" + spriteName;
    if (!image || spriteName.empty() || !engine::Assets::Manager().HasAddress(address))
        return;
    if (std::shared_ptr<engine::Sprite> sprite = engine::Assets::Load<engine::Sprite>(address))
        image->sprite = std::move(sprite);
}

// The car's picture, frame and name in the current language.
inline void ShowCar(engine::Image* picture, engine::Image* frame, engine::Text* name, const CarConfig& car)
{
    SetPicture(picture, car.CarIamge);
    SetPicture(frame, car.CarImgType);
    screens::SetText(name, screens::LanguageText(car.CarNameId));
}

} // namespace cards
