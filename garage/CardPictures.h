#pragma once
// The picture and frame of a car on a card, by the sprite names of its catalogue entry. A name the
// assets do not hold leaves the template's own picture, so a card never shows an empty frame.

#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAsset.h"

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

} // namespace cards
