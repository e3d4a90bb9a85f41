/*
 * Moves a rival's marker up a strip in proportion to the car's progress. SetCarController stores
 * the car together with its spawn generation. Update then asks carController, which gives null
 * once the car is inactive or spawned anew, and the marker stays put.
 */
#include "screens/UIRivalitem.h"

#include "race/cars/RaceCarController.h"
#include "race/flow/GameManager.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

RaceCarController* UIRivalitem::carController() const
{
    RaceCarController* car = _carController.get();
    // The pool hands a recycled car to another spawn: that is no longer this marker's rival.
    if (!car || !car->gameObject().activeInHierarchy() || car->spawnGeneration() != _generation)
        return nullptr;
    return car;
}

void UIRivalitem::SetCarController(RaceCarController* car)
{
    _carController = car;
    _generation = car ? car->spawnGeneration() : 0;
}

float UIRivalitem::StripY(float posZ, float distance, float height)
{
    // For example, 500 of 2000 on a strip 800 tall gives 200.
    return distance > 0.0f ? posZ / distance * height : 0.0f;
}

void UIRivalitem::Update()
{
    RaceCarController* car = carController();
    GameManager* race = GameManager::instance.get();
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    // The height is tested before the move, so the last step may land above TOP.
    if (!car || !race || rect.anchoredPosition().y >= TOP)
        return;
    engine::Transform* strip = transform().parent() ? transform().parent()->parent() : nullptr;
    if (!strip)
        return;
    const float height = engine::RectTransform::Of(strip->gameObject()).sizeDelta.y;
    rect.SetAnchoredPosition({0.0f, StripY(car->posZ(), float(race->level.distance), height)});
}
