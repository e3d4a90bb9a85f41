// The camera sequences of a raced level, headless through the race runner with the autopilot: the
// intro of the scene, or for a Race level the tuning asset's look over the rivals, playing for the
// intro's wait and handing over as the race starts, and the ending sequence once the race is over.

#include "devtools/RaceRunner.h"
#include "race/camera/CameraChangeTarget.h"
#include "race/camera/CameraController.h"
#include "race/flow/GameManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Runtime.h"
#include "engine/sequence/SequencePlayer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Watched
{
    std::string introAddress;
    std::vector<int> looks;      // the lanes the intro looked at, in turn
    float introStopRunTime = -1; // the race clock when the intro sequence stopped
    GameState stateAtIntroStop = GameState::Prepare;
    bool startCamLiveInIntro = false;
    bool startCamLiveAfterIntro = false;
    bool endingPlayed = false; // from start to end
    bool endCamLive = false;   // the camera followed the ending's camera
};

engine::SequencePlayer* Intro()
{
    GameManager* race = GameManager::instance.get();
    engine::SceneObject* director = race ? race->startDirector.get() : nullptr;
    return director ? director->GetComponent<engine::SequencePlayer>() : nullptr;
}

Watched RaceAndWatch(const std::string& level)
{
    RaceRunOptions options;
    options.level = level;
    options.autopilot = true;
    options.headless = true;
    Watched w; // outlives the runner and its scene
    RaceRunner runner(options);
    std::ostringstream out, err;
    bool hooked = false;
    auto watch = [&](engine::Runtime&) {
        GameManager* race = GameManager::instance.get();
        engine::SequencePlayer* intro = Intro();
        engine::Camera* main = engine::Camera::main();
        CameraController* camera = main ? main->GetComponent<CameraController>() : nullptr;
        if (!race || !intro || !camera)
            return true;
        if (!hooked && intro->isPlaying()) {
            hooked = true;
            w.introAddress = engine::Assets::Manager().AddressOf(intro->timeline);
            intro->stopped.Subscribe([&w, race] {
                w.introStopRunTime = race->runTime();
                w.stateAtIntroStop = race->gameState();
            });
        }
        auto* look = engine::SceneObject::Find("CameraRig")->GetComponent<CameraChangeTarget>();
        if (look->lookLaneIndex() >= 0 && (w.looks.empty() || w.looks.back() != look->lookLaneIndex()))
            w.looks.push_back(look->lookLaneIndex());
        const bool startLive = engine::VirtualCamera::Live() == camera->startCam.get();
        if (race->gameState() == GameState::Intro)
            w.startCamLiveInIntro = w.startCamLiveInIntro || startLive;
        if (race->gameState() == GameState::IntroFade || race->gameState() == GameState::Playing)
            w.startCamLiveAfterIntro = w.startCamLiveAfterIntro || startLive;
        return true;
    };
    EXPECT_EQ(runner.Begin(err), RaceRunner::EXIT_ENDED) << err.str();
    while (runner.Step(watch)) {
    }
    EXPECT_TRUE(runner.result().ended) << err.str();
    // The runner ends with the race; the ending plays on in the scene (once a jump has landed).
    engine::Runtime& rt = runner.runtime();
    CameraController* camera = engine::Camera::main()->GetComponent<CameraController>();
    auto* brain = engine::Camera::main()->GetComponent<engine::CameraBrain>();
    bool played = false;
    for (int frame = 0; frame < 900 && !(played && !camera->endSequencePlayer->isPlaying()); ++frame) {
        rt.Frame(RaceRunner::FRAME_TIME);
        played = played || camera->endSequencePlayer->isPlaying();
        w.endCamLive = w.endCamLive || (played && brain->liveCamera() == camera->endCam.get());
    }
    w.endingPlayed = played && !camera->endSequencePlayer->isPlaying();
    runner.Finish(out, err);
    return w;
}

TEST(RaceSequences, ARaceLevelLooksOverItsRivalsThenHandsOverAndEndsOnTheEndingCamera)
{
    const Watched w = RaceAndWatch("1-6");
    EXPECT_EQ(w.introAddress, "Timeline/RaceIntroRivals");
    EXPECT_EQ(w.looks, (std::vector<int>{0, 2, 1})) << "a rival's lane, the other's, then the player's";
    EXPECT_TRUE(w.startCamLiveInIntro);
    EXPECT_TRUE(w.stateAtIntroStop == GameState::Intro || w.stateAtIntroStop == GameState::IntroFade)
        << "stopped at the end of the intro's wait";
    EXPECT_FLOAT_EQ(w.introStopRunTime, 0.0f) << "before the clock starts";
    EXPECT_FALSE(w.startCamLiveAfterIntro);
    EXPECT_TRUE(w.endingPlayed);
    EXPECT_TRUE(w.endCamLive);
}

TEST(RaceSequences, OtherLevelsPlayTheScenesIntro)
{
    const Watched w = RaceAndWatch("1-1");
    EXPECT_EQ(w.introAddress, "Timeline/RaceIntro");
    EXPECT_TRUE(w.looks.empty());
    EXPECT_TRUE(w.startCamLiveInIntro);
    EXPECT_TRUE(w.stateAtIntroStop == GameState::Intro || w.stateAtIntroStop == GameState::IntroFade);
    EXPECT_FALSE(w.startCamLiveAfterIntro);
    EXPECT_TRUE(w.endingPlayed);
    EXPECT_TRUE(w.endCamLive);
}

} // namespace
