/*
 * Each frame, reads the rival's placing from its car controller and puts the matching sprite name
 * on the renderer.
 */
#include "race/cars/RaceCarPlace.h"

#include "race/cars/RaceCarController.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(RaceCarPlace);

void RaceCarPlace::Fields(engine::Archive& a)
{
    a("placeSprites", placeSprites);
    a("placeSpriteRenderer", placeSpriteRenderer);
    a("carController", carController);
}

void RaceCarPlace::Start()
{
    // Reported once at start; Update tests the same two conditions each frame and leaves the label
    // alone.
    if (placeSprites.empty() || !placeSpriteRenderer)
        engine::Log::Error("Place label '" + transform().Path() + "' has " +
                           (placeSprites.empty() ? "no placeSprites" : "no placeSpriteRenderer") +
                           ": it shows no placing");
}

void RaceCarPlace::Update()
{
    RaceCarController* car = carController.get();
    engine::SpriteRenderer* renderer = placeSpriteRenderer.get();
    // A place of 0 or less keeps the sprite already shown, and keeps the index below from wrapping
    // round.
    if (!car || !renderer || placeSprites.empty() || car->place <= 0)
        return;
    // With 3 sprites, place 2 gives index 1, and place 5 is held to 3, giving index 2.
    const std::size_t index = std::min(std::size_t(car->place), placeSprites.size()) - 1;
    renderer->sprite = placeSprites[index];
}
