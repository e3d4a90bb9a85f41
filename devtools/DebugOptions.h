#pragma once
// The developer actions of the debug options panel: parts of the race switched off, lower quality,
// frame rate and resolution, every level of chapters 1 to 7 and the first nine cars unlocked, oil and
// coins added, a race finished or cut short, the tutorial switched off. A plain object with one
// instance and no state of its own: each action works on the game's services directly. Actions that
// need a race find nothing to act on outside one and change nothing.

#include "engine/platform/DebugAction.h"

#include <vector>

class DebugOptions
{
public:
    static constexpr int UNLOCK_CHAPTERS = 7;
    static constexpr int UNLOCK_CARS = 9;
    static constexpr int ADD_ENERGY = 10;
    static constexpr int ADD_GOLD = 100000;
    static constexpr int CUT_TIME = -100;
    static constexpr int LOW_QUALITY = 0;
    static constexpr int MEDIUM_QUALITY = 1;
    static constexpr int LOW_FRAME_RATE = 30;

    static DebugOptions* Instance();

    // Every action under its name, in the order declared below: the panel's buttons.
    std::vector<engine::DebugAction> Actions();

    void HelloWorld();
    void DisableVolume();
    void SetLowGraphicsQuality();
    void SetMediumGraphicsQuality();
    void DisableTrack();
    void DisableCar();
    void Set30FPS();
    void ChangeScreenResolution();
    void UnlcokLevel();
    void UnlockCar();
    void ShowVideo();
    void ChangeOperateType();
    void AddEnergy();
    void AddCold();
    void FinishRace();
    void CutTime();
    void DisableTutorial();
};
