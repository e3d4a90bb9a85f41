/*
 * Plays the intro as a coroutine while messages from outside call the same public steps by name.
 * Play lays the road, creates the car, uncovers the scene, starts the animation and later offers
 * the skip button. Every way out, whether skip, message or failure, ends in StartTutorial, which
 * lets only the first request through and loads the tutorial level.
 */
#include "core/boot/StartIntro.h"

#include "core/boot/Loading.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/foundation/GameProfile.h"
#include "core/progress/GameManagerEX.h"
#include "race/track/TrackSpawner.h"
#include "services/StatManager.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/MultiImageButton.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(StartIntro);

void StartIntro::Fields(engine::Archive& a)
{
    a("anim", anim);
    a("audioMusic", audioMusic);
    a("trackSpawner", trackSpawner);
    a("vehicle", vehicle);
    a("vehiclePosition", vehiclePosition);
    a("txtSkip", txtSkip);
    a("btnSkip", btnSkip);
}

bool StartIntro::OnMessage(std::string_view message, const engine::MessageArg&)
{
    // Returns true for the four names handled here and false for any other, so the caller can tell
    // that the message was not taken.
    if (message == "PlayMusic")
        PlayMusic();
    else if (message == "StartTutorial")
        StartTutorial();
    else if (message == "ShowSkipBtn")
        ShowSkipBtn();
    else if (message == "Skip")
        Skip();
    else
        return false;
    return true;
}

void StartIntro::Start()
{
    StartRoutine(Play());
}

engine::Routine StartIntro::Play()
{
    if (txtSkip)
        txtSkip->text = LanguageManager::Instance()->GetValue(SKIP_TEXT_ID);
    if (btnSkip)
        btnSkip->onClick.Subscribe(GetLifetime(), [this] { Skip(); });
    GameProfile::LogIntroTime();

    if (!trackSpawner) {
        Fail("it has no road builder (trackSpawner)");
        co_return;
    }
    bool roadLaid = false;
    // The callback writes to a local by reference, which works because the local lives in the
    // coroutine frame while Init is awaited. If the callback has not run by then, the road counts
    // as failed.
    co_await trackSpawner->Init([&roadLaid] { roadLaid = true; }, true);
    if (!roadLaid) {
        Fail("its road could not be laid");
        co_return;
    }

    engine::Ref<engine::SceneObject> car = co_await engine::Assets::InstantiateAsync(vehicle, &transform());
    if (!car) {
        Fail("its car '" + vehicle + "' could not be made");
        co_return;
    }
    // The overlay stays up until both road and car exist, so the player does not see a half-built
    // scene.
    Loading::Hide();
    car->name = vehicle;
    // The position is relative to this component's object, which is the car's parent.
    car->transform().localPosition = vehiclePosition;
    GameProfile::LogBeginTime();
    if (anim)
        anim->Play();
    // The two seconds count from the start of the animation, not from the start of the scene.
    co_await engine::Seconds(SKIP_DELAY);
    ShowSkipBtn();
}

void StartIntro::Fail(const std::string& problem)
{
    engine::Log::Error("The intro '" + transform().Path() + "' cannot play: " + problem + "; the tutorial race starts");
    StartTutorial();
}

void StartIntro::PlayMusic()
{
    if (audioMusic)
        audioMusic->Play();
}

void StartIntro::ShowSkipBtn()
{
    if (btnSkip)
        btnSkip->gameObject().SetActive(true);
}

void StartIntro::Skip()
{
    // Hidden first so that the button cannot be pressed again while the race loads.
    if (btnSkip)
        btnSkip->gameObject().SetActive(false);
    if (audioMusic)
        audioMusic->Stop();
    StartTutorial();
}

void StartIntro::StartTutorial()
{
    if (_tutorialStarted)
        return;
    // Set before anything else happens, so a skip followed by the clip's own StartTutorial message
    // sends one event and loads one scene.
    _tutorialStarted = true;
    StatManager::instance()->FirstEvent(StatEvent::WatchVideoOver);
    Loading::Show();
    GameManagerEX* progress = GameManagerEX::Instance();
    if (!progress->curLevelData) {
        engine::Log::Error("The intro cannot start the tutorial race: there is no level data");
        return;
    }
    LevelPassData::Instance()->chapterId = 0;
    // The level is handed over before the scene load is requested, so it is already set when the
    // race scene starts.
    LevelPassData::Instance()->SetCurLevel(progress->curLevelData->tutorialLevel);
    engine::Runtime::Current().scenes().LoadScene(progress->curLevelData->tutorialLevel.sceneName());
}
