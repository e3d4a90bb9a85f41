/*
 * Registers scenes under short names and switches between them, replacing the bound screens before
 * the new scene is loaded.
 */
#include "core/boot/GameScenes.h"

#include "core/boot/FirstIn.h"
#include "core/boot/Loading.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/runtime/Runtime.h"

void GameScenes::RegisterAll()
{
    constexpr std::string_view prefix = "Scenes/";
    // The part after the prefix becomes the name: "Scenes/Garage" is registered as "Garage", and
    // other addresses are skipped.
    for (const std::string& address : engine::Assets::Manager().Addresses())
        if (address.starts_with(prefix))
            engine::Assets::RegisterScene(address.substr(prefix.size()), address);
}

void GameScenes::SwitchTo(const std::string& sceneName)
{
    UIManager::Instance()->Destroy();
    if (sceneName == FirstIn::GARAGE_SCENE)
        UIContent::Instance()->BindMainScence({});
    else
        UIContent::Instance()->BindGameScence({});
    Loading::Show();
    engine::Runtime::Current().scenes().LoadScene(sceneName);
}
