/*
 * Switches a marker of the progress strip between its grey and green objects by comparing the
 * metres driven with its own distance on each Update. Start and CheckPointData both go through
 * Bind, so the marker can be stepped before its Start has run. A step ends by having the play HUD
 * refresh the distance text.
 */
#include "screens/CheckPointItem.h"

#include "screens/GamePlayDialog.h"
#include "screens/ScreenTexts.h"

#include "race/flow/GameManager.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

void CheckPointItem::Bind()
{
    if (_bound)
        return;
    _bound = true;
    auto child = [this](const char* name) -> engine::SceneObject* {
        engine::Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    _goCheckPointGray = child("CheckPointGray");
    _goCheckPointRed = child("CheckPointRed");
    _goCheckPointGreen = child("CheckPointGreen");
    if (engine::SceneObject* label = child("TextDistance"))
        _textDistance = label->GetComponent<engine::Text>();
}

void CheckPointItem::Start()
{
    Bind();
    screens::SetShown(_goCheckPointGray, false);
    screens::SetShown(_goCheckPointRed, false);
    screens::SetShown(_goCheckPointGreen, false);
    screens::SetShown(_textDistance, false);
}

void CheckPointItem::Update()
{
    GameManager* race = GameManager::instance.get();
    CheckPointData(race ? race->distance() : 0.0f);
}

void CheckPointItem::CheckPointData(float driven)
{
    Bind();
    // Reaching the exact distance counts: a marker at 500 is grey at 499.9 and green at 500. The
    // last marker has no grey state and is left as it was until it is reached.
    if (driven >= distance) {
        screens::SetShown(_goCheckPointGray, false);
        screens::SetShown(_goCheckPointRed, false);
        screens::SetShown(_goCheckPointGreen, true);
        screens::SetShown(_textDistance, false);
    } else if (!end) {
        screens::SetShown(_goCheckPointGray, true);
        screens::SetShown(_goCheckPointGreen, false);
        screens::SetShown(_goCheckPointRed, false);
        // The distance text of the next marker is the strip's to show (ShowCheckNum).
    }
    GamePlayDialog::Instance()->ShowCheckNum();
}
