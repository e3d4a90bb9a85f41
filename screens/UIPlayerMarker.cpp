/*
 * Keeps a label over one race car on the screen. Setup binds the car and the label's own rect and
 * has to come first, since until then both per-frame steps return early. LateUpdate then rewrites
 * the place text when the place has changed and moves the label through its anchors to the main
 * camera's viewport point.
 */
#include "screens/UIPlayerMarker.h"

#include "screens/ScreenTexts.h"

#include "race/cars/RaceCarController.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdio>

ENGINE_REGISTER_COMPONENT(UIPlayerMarker);

void UIPlayerMarker::Fields(engine::Archive& a)
{
    a("placeText", placeText);
    a("nameText", nameText);
}

void UIPlayerMarker::Setup(RaceCarController* raceCarController)
{
    _raceCar = raceCarController;
    // Forgets the former car's place, so the next UpdatePlace writes the text even when the new
    // car holds the same one.
    _curPlace = -1;
    if (raceCarController)
        screens::SetText(nameText, raceCarController->playerName);
    _rect = &engine::RectTransform::Of(gameObject());
}

void UIPlayerMarker::LateUpdate()
{
    UpdatePlace();
    UpdatePosition(engine::Camera::main());
}

void UIPlayerMarker::UpdatePlace()
{
    RaceCarController* car = _raceCar.get();
    if (!car || car->place == _curPlace)
        return;
    _curPlace = car->place;
    // The 12 bytes just fit the longest int, -2147483648, with its end mark.
    std::snprintf(_placeBuffer, sizeof _placeBuffer, "%d", _curPlace);
    screens::SetText(placeText, _placeBuffer);
}

engine::Vector2 UIPlayerMarker::MarkerAnchor(engine::Vector3 viewport)
{
    if (viewport.z < 0.0f)
        return {-1.0f, -1.0f};
    return {viewport.x, viewport.y};
}

void UIPlayerMarker::UpdatePosition(const engine::Camera* camera)
{
    RaceCarController* car = _raceCar.get();
    engine::RectTransform* rect = _rect.get();
    if (!car || !camera || !rect)
        return;
    const engine::Vector3 above = car->transform().position() + engine::Vector3(0.0f, HEIGHT_ABOVE_CAR, 0.0f);
    const engine::Vector2 anchor = MarkerAnchor(camera->WorldToViewportPoint(above));
    // Equal anchors pin the rect to one point, and the zero offset below keeps it there.
    if (rect->anchorMin.x != anchor.x || rect->anchorMin.y != anchor.y) {
        rect->anchorMin = anchor;
        rect->anchorMax = anchor;
    }
    rect->SetAnchoredPosition({0.0f, 0.0f});
}
