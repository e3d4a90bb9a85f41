#pragma once
// The garage camera director. A stand-in for now: no scene holds one, so `instance` stays null and
// the screens only record the framing they want in GameConfig::CameraState.

#include "core/config/GameConfig.h"

class GarageCameraManager
{
public:
    static inline GarageCameraManager* instance = nullptr;

    // Applies the framing of GameConfig::CameraState.
    void ShowCamera() {}
};
