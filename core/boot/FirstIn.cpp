/*
 * Runs the start-up as a chain of callbacks. Awake sets up the log, the statistics back-end and
 * the screen; Start hands CarManager a callback that begins two independent asset loads. Each load
 * stores its result in a manager, raises its own flag and calls a shared gate, which builds the
 * progress and the UI once both flags are up. When the UI is ready, a coroutine loads the intro or
 * the garage and releases the scene at 0.9 progress. A failed asset load stops the chain until its
 * retry succeeds.
 */
#include "core/boot/FirstIn.h"

#include "core/boot/Loading.h"
#include "core/config/ContentManager.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/foundation/GameProfile.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "services/PublisherStat.h"
#include "services/StatManager.h"
#include "tutorial/TutorialPlayDialog.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

ENGINE_REGISTER_COMPONENT(FirstIn);

// Leaves both outputs untouched when it returns false. The result can pass the same test again:
// 1080x1920 gives 594x1056, which is still wider than 593 and 1056 high, so the rule is meant for
// one application to the native size.
bool FirstIn::AdjustedResolution(int width, int height, int& newWidth, int& newHeight)
{
    if (width <= 593 || height < 1056)
        return false;
    newWidth = int(float(width) * 0.55f);
    newHeight = int(float(height) * 0.55f);
    return true;
}

std::string FirstIn::ProgressLine(float progress)
{
    // Progress is scaled against 0.9, so 0.45 reads 50, and the clamp keeps anything above 0.9 at
    // 100.
    const float percent = std::clamp(progress / ACTIVATION_PROGRESS, 0.0f, 1.0f) * 100.0f;
    char text[48];
    std::snprintf(text, sizeof text, "Loading progress:%g%%", double(percent));
    return text;
}

void FirstIn::Awake()
{
#ifdef NDEBUG
    engine::Log::SetEnabled(keepLogOn);
#else
    engine::Log::SetEnabled(true);
#endif
    // Added before Start begins the chain, so the back-end is in place when OnSceneLoaded sends
    // its event.
    StatManager::instance()->Add(std::make_shared<PublisherStat>());
    engine::Screen& screen = engine::Runtime::Current().screen();
    screen.sleepTimeout = engine::Screen::NEVER_SLEEP;
    int width = 0, height = 0;
    if (AdjustedResolution(screen.width, screen.height, width, height))
        screen.SetResolution(width, height, true);
}

void FirstIn::Start()
{
    PlayerPrefsTools::SetIsCompleteGuide(false);
    PlayerPrefsTools::SetIsFirstLoadingToGarage(true);
    GameProfile::LogStartTime();
    // Neither asset is requested until Build calls back.
    CarManager::Instance()->Build([this] { LoadConfig(); });
    LanguageManager::Instance()->ChangeLanguageType(LanguageType::English);
}

void FirstIn::LoadConfig()
{
    LoadCatalogue();
    LoadLevelData();
}

void FirstIn::LoadCatalogue()
{
    // The lambda holds a lifetime token beside the raw pointer: if this component is destroyed
    // while the load is pending, the token has expired and `this` is not touched. The level data
    // load and both retries use the same guard.
    engine::Assets::LoadAsync<CarConfigSum>(GameConfig::CarConfigSumPath,
                                            [this, alive = GetLifetime()](std::shared_ptr<CarConfigSum> catalogue) {
                                                if (!alive.expired())
                                                    CatalogueArrived(std::move(catalogue));
                                            });
}

void FirstIn::LoadLevelData()
{
    engine::Assets::LoadAsync<LevelData>(GameConfig::LevelDataConfigPath,
                                         [this, alive = GetLifetime()](std::shared_ptr<LevelData> data) {
                                             if (!alive.expired())
                                                 LevelDataArrived(std::move(data));
                                         });
}

void FirstIn::CatalogueArrived(std::shared_ptr<CarConfigSum> catalogue)
{
    // A retry repeats this load alone; level data that has already arrived keeps its flag and is
    // not loaded again.
    if (!catalogue) {
        // The reason (file and key) is in the log already; the player gets the address and a retry.
        Loading::ShowError("The car catalogue '" + GameConfig::CarConfigSumPath + "' could not be loaded.",
                           [this, alive = GetLifetime()] {
                               if (!alive.expired())
                                   LoadCatalogue();
                           });
        return;
    }
    // Stored before the flag is raised, because the gate may build at once in the call below.
    CarManager::Instance()->CarConfigSum = std::move(catalogue);
    _catalogueArrived = true;
    BuildWhenBothArrived();
}

void FirstIn::LevelDataArrived(std::shared_ptr<LevelData> data)
{
    if (!data) {
        Loading::ShowError("The level data '" + GameConfig::LevelDataConfigPath + "' could not be loaded.",
                           [this, alive = GetLifetime()] {
                               if (!alive.expired())
                                   LoadLevelData();
                           });
        return;
    }
    // The check must come before the move on the next line, which leaves `data` null.
    TutorialPlayDialog::CheckLevelStartTable(*data, GameConfig::LevelDataConfigPath);
    GameManagerEX::Instance()->curLevelData = std::move(data);
    _levelDataArrived = true;
    BuildWhenBothArrived();
}

void FirstIn::BuildWhenBothArrived()
{
    // The loads may finish in either order: the first arrival returns here and the second goes on.
    // `_built` keeps a further call from building twice.
    if (!_catalogueArrived || !_levelDataArrived || _built)
        return;
    _built = true;
    GameManagerEX::Instance()->Build();
    UIManager::Instance()->Init([this] { OnUiReady(); });
}

void FirstIn::OnUiReady()
{
    // Existing layouts are taken down before the next scene's screens are bound.
    UIManager::Instance()->Destroy();
    if (PlayerPrefsTools::IsFirstTutorial()) {
        Loading::Show();
        UIContent::Instance()->BindGameScence([this] {
            GameProfile::LogLoadTime();
            StartRoutine(AsynchronousLoadScene(INTRO_SCENE));
        });
    } else {
        UIContent::Instance()->BindMainScence([this] {
            GameProfile::LogLoadTime();
            StartRoutine(AsynchronousLoadScene(GARAGE_SCENE));
        });
    }
}

// The name is taken by value so that the coroutine owns a copy across its suspensions; a reference
// could outlive the caller's string.
engine::Routine FirstIn::AsynchronousLoadScene(std::string sceneName)
{
    co_await engine::NextFrame();
    std::shared_ptr<engine::AsyncOperation> load = engine::Runtime::Current().scenes().LoadSceneAsync(sceneName);
    // Tested before the wait loop, so a load that was refused never enters it. The empty function
    // means that the retry button merely takes the message off.
    if (!load->error.empty()) {
        Loading::ShowError("The scene '" + sceneName + "' could not be loaded: " + load->error, {});
        co_return;
    }
    // Keeps the new scene from taking over until the loop below allows it.
    load->allowSceneActivation = false;
    while (!load->isDone) {
        engine::Log::Info(ProgressLine(load->progress));
        // The tolerance avoids an exact float comparison, and the flag stops the step from
        // repeating on later frames that still read 0.9.
        if (std::fabs(load->progress - ACTIVATION_PROGRESS) < 1e-6f && !_sceneLoadedDone) {
            _sceneLoadedDone = true;
            engine::Log::Info("Almost loaded!");
            load->allowSceneActivation = true;
            // Called as soon as activation is allowed, without waiting for `isDone`, so the new
            // scene may not be active yet.
            OnSceneLoaded(sceneName);
        }
        co_await engine::NextFrame();
    }
}

void FirstIn::OnSceneLoaded(const std::string& sceneName)
{
    // The lobby through the registry: the garage's screens sit above the boot in the layers.
    if (sceneName == GARAGE_SCENE)
        if (IUIDialog* lobby = UIManager::Instance()->GetDialog(UIDialogType::MainDialog))
            lobby->Show();
    StatManager::instance()->FirstEvent(StatEvent::FirstOpen);
    ContentManager::Instance()->Build();
}
