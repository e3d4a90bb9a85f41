/*
 * Gathers compile-time constants with four mutable statics that the whole program shares. The
 * constants are fixed when the code is built, so changing one needs a rebuild; the mutable ones
 * can be written from anywhere, and ResetState puts them back to their starting values.
 */
#pragma once
// Static configuration: economy limits, garage bar scales, colours, the two catalogue addresses,
// and two pieces of global garage state.

#include "engine/core/Math.h"

#include <string>

enum class Package
{
    Inland = 0,
    Overseas = 1
};

enum class GarageCameraState
{
    AnimationCamera = 0,
    DragCamera = 1,
    CarInfoCamera = 2,
    CarSelectCamera = 3,
    GetNewCarCamera = 4,
    GiftCarShowCamera = 5
};

enum class CarProperties
{
    Acceleration = 0,
    MaxSpeed = 1,
    Nitrogen = 2,
    Shield = 3
};

class GameConfig
{
public:
    static constexpr bool isTestMode = false;
    static constexpr int DESGIN_PPI = 350;
    // Width over height, 9 / 16: a screen 1080 wide and 1920 high gives 0.5625.
    static constexpr float DESGIN_WIDTN_HEIGHT_RATIO = 0.5625f;
    // A constant, so the package is settled at compile time and cannot be switched while the game
    // runs.
    static constexpr Package PackageType = Package::Inland;
    static constexpr int RECOVERY_ENERGY_TIME = 300;
    static constexpr int MAX_ENERGY_COUNT = 10;
    static constexpr int LOCK_STAR = 0;
    static constexpr int LOCK_CHAPTER_ONE_STAR = 30;
    static constexpr int LOCK_CHAPYER_TWO_STAR = 75;
    static constexpr int LOCK_CHAPTER_ONE_LEVEL_ID = 10;
    static constexpr float SpeedTransferCoefficient = 2.5f;

    // Inline gives one copy across all source files, so a write in one is seen in the others.
    static inline GarageCameraState CameraState = GarageCameraState::AnimationCamera;
    static inline CarProperties CarPropertiesUp = CarProperties::Acceleration;
    static inline bool IsGameInOrOut = false; // while true the continue offer's countdown stands still
    static inline bool IsRealName = false;
    // The platform's folder for the player's files.
    static const std::string& PERSISTENT_PATH_DATA();

    // The maxima are listed in another order than CarProperties, where Acceleration is 0, so do
    // not match them up by position.
    static constexpr int MaxSpeed = 350;
    static constexpr int MaxNitrogen = 15;
    static constexpr int MaxShield = 80;
    static constexpr int AcceleraLerp = 5;
    static constexpr int MaxAccelera = 35;
    static constexpr float MaxChestDialogValue = 100.0f;
    static constexpr int VideoCoin = 5000;

    static constexpr engine::Color ColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
    // Channels are divided by a float to give about 0.596 here; 152 / 255 in integers would be 0.
    static constexpr engine::Color ColorGrey{152 / 255.0f, 150 / 255.0f, 152 / 255.0f, 1.0f};
    static constexpr engine::Color colorNewGrey{138 / 255.0f, 128 / 255.0f, 152 / 255.0f, 1.0f};
    static constexpr engine::Color colorYellow{254 / 255.0f, 193 / 255.0f, 0.0f, 1.0f};
    static constexpr engine::Color colorRed{254 / 255.0f, 31 / 255.0f, 0.0f, 1.0f};
    static constexpr engine::Color colorFlagGreen{0.0f, 231 / 255.0f, 128 / 255.0f, 1.0f};
    static constexpr engine::Color colorGreen{195 / 255.0f, 251 / 255.0f, 18 / 255.0f, 1.0f};

    static inline const std::string CarConfigSumPath = "Assets/01.Config/Data/CarConfigSum.asset";
    static inline const std::string LevelDataConfigPath = "Assets/01.Config/Data/LevelData.asset";

    // Garage state lives for the run; a new run starts from the defaults.
    static void ResetState()
    {
        // These must repeat the initial values given at the declarations; a mutable static added
        // above needs its line here too.
        CameraState = GarageCameraState::AnimationCamera;
        CarPropertiesUp = CarProperties::Acceleration;
        IsGameInOrOut = false;
        IsRealName = false;
    }
};
