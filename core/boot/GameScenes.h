#pragma once
// The game's scenes by name: every scene file of the catalog ("Scenes/<name>") is registered under
// its name, so the boot, the intro and the race flow load them as the designer named them; and the
// switch between the garage and a race behind the loading overlay.

#include <string>

class GameScenes
{
public:
    static constexpr const char* BOOT_SCENE = "Boot";

    static void RegisterAll();

    // Takes every layout down, binds the next scene's screens (the garage's for "Garage", the race's
    // for any other), shows the loading overlay and loads the scene as the single one.
    static void SwitchTo(const std::string& sceneName);
};
