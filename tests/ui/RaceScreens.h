#pragma once
// What a race start does for the screens before it loads a race scene: the UI root is up, the last
// scene's panels are gone and the race's screens are bound (their panels arrive on the next frame).

#include "ui/UIContent.h"
#include "ui/UIManager.h"

inline void BindRaceScreens()
{
    UIManager* root = UIManager::Instance();
    if (!root->IsInitialised())
        root->Init({});
    root->Destroy();
    UIContent::Instance()->BindGameScence({});
}
