// The race camera in a headless race: the intro hand-over (skipped and faded), the death look and
// slow motion, one aberration tween at a time, the shake on top of the follow, and subscriptions
// that end with the camera.

#include "../flow/RaceRig.h"

#include "engine/core/Time.h"
#include "engine/render/PostProcessVolume.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::LogLevel;
using engine::Time;

// Runs a whole race without a display and watches the camera through its transform, its current
// preset and the post-processing volume. CameraRace joins the race, these presets and a volume
// with known starting values; each test then runs the race to the state it needs, triggers one
// event and compares the picture or pose before and after. Effects expected at once are checked
// with no frame stepped in between, the others after enough time has run.
std::shared_ptr<CameraSettings> TestPresets()
{
    auto presets = std::make_shared<CameraSettings>();
    CameraSetting* all[] = {&presets->initSpeedCameraSetting, &presets->startSprintCameraSetting,
                            &presets->lowSpeedCameraSetting,  &presets->midSpeedCameraSetting,
                            &presets->highSpeedCameraSetting, &presets->flyUpCameraSetting,
                            &presets->flyDownCameraSetting,   &presets->deathCameraSetting};
    int id = 1;
    // Distinct ids let a test tell which preset is current. Braced initialisers are evaluated left
    // to right, so the elevation sees the id already incremented: the first preset gets id 1 and
    // elevation 4.2, the last id 8 and 4.9.
    for (CameraSetting* s : all)
        *s = CameraSetting{id++, 4.0f + float(id) * 0.1f, 8.0f, 60.0f, 0.0f, 0.5f, 0.3f};
    return presets;
}

// Sets up the camera before the race is run. The volume belongs to the camera's scene object, so
// the pointer here is only a view of it and ends with the camera.
struct CameraRace
{
    CameraRace() : race(RaceLevel(LevelModel::Distance, 100000, 1000))
    {
        race.camera->cameraSettings = TestPresets();
        volume = race.camera->gameObject().AddComponent<engine::PostProcessVolume>();
        volume->profile.vignette = engine::Vignette{};
        // The intensity of 0.3 and the saturation of 30 are the values the tests expect back when
        // a look ends. Being neither zero nor the effect values, they show a real restore and not
        // a reset.
        volume->profile.vignette->intensity = 0.3f;
        volume->profile.chromaticAberration = engine::ChromaticAberration{};
        volume->profile.colorAdjustments = engine::ColorAdjustments{};
        volume->profile.colorAdjustments->saturation = 30.0f;
        race.camera->postVolume = volume;
    }
    CameraController& camera() { return *race.camera; }

    RaceRig race;
    engine::PostProcessVolume* volume = nullptr;
};

TEST(RaceCamera, ASkippedIntroIsPlayingInTheSameCallAndTheCameraComesIntoTheRoad)
{
    CameraRace r;
    ASSERT_TRUE(r.race.RunUntilState(GameState::Intro));
    r.race.manager->SkipBeginAnim();
    // No frame is stepped after the skip, so state, position, preset and nitro look must all be in
    // place when the call returns.
    EXPECT_EQ(r.race.manager->gameState(), GameState::Playing);
    EXPECT_EQ(r.camera().transform().position(), CameraController::SKIP_INTRO_POSITION);
    EXPECT_EQ(r.camera().currentCameraSetting().id, r.camera().cameraSettings->initSpeedCameraSetting.id);
    EXPECT_TRUE(r.camera().usingNitroEffect());

    r.race.rt.RunFor(2.0);
    const engine::Vector3 car = r.race.car()->transform().position();
    // Sideways the camera only has to be close to the car, while its height must match the car's
    // plus the preset's elevation.
    EXPECT_NEAR(r.camera().transform().position().x, car.x, 0.05f);
    EXPECT_FLOAT_EQ(r.camera().transform().position().y, car.y + r.camera().currentCameraSetting().elevation);
}

TEST(RaceCamera, TheIntroFadesThroughTheChasePoseAndEndsTheIntro)
{
    CameraRace r;
    ASSERT_TRUE(r.race.RunUntilState(GameState::IntroFade));
    int fadeFrames = 0;
    // The cap of 600 frames keeps a fade that never ends from hanging the test; the state check
    // below then fails instead.
    while (r.race.manager->gameState() == GameState::IntroFade && fadeFrames < 600) {
        r.race.rt.Step();
        ++fadeFrames;
    }
    EXPECT_EQ(r.race.manager->gameState(), GameState::Playing);
    // Both phases of 0.5 seconds, a frame of slack for each.
    EXPECT_NEAR(fadeFrames * r.race.rt.frameTime(), 1.0, 2.5 * r.race.rt.frameTime());
    EXPECT_TRUE(r.race.rt.log().Contains("EndIntroFade", LogLevel::Info));
    // A faded intro ends on the low speed preset, unlike a skipped one, which starts on the
    // initial speed preset.
    EXPECT_EQ(r.camera().currentCameraSetting().id, r.camera().cameraSettings->lowSpeedCameraSetting.id);
}

TEST(RaceCamera, DeathGreysThePictureAndSlowsTheGameThenRecovers)
{
    CameraRace r;
    ASSERT_TRUE(r.race.RunUntilState(GameState::Playing));
    r.race.car()->Kill();
    EXPECT_FLOAT_EQ(r.volume->profile.colorAdjustments->saturation, CameraController::DEATH_SATURATION);
    float lowest = 1.0f;
    bool stepFollows = true;
    // The condition never comes true on purpose: it serves as a probe that samples scale and fixed
    // step while 4 seconds of frames go by. The dip has to be caught this way because the scale is
    // back at 1 by the end.
    r.race.rt.RunUntil(
        [&] {
            lowest = std::min(lowest, Time::timeScale());
            stepFollows = stepFollows && std::abs(Time::fixedDeltaTime() - Time::timeScale() * 0.02f) < 1e-6f;
            return false;
        },
        int(4.0 / r.race.rt.frameTime()));
    EXPECT_LT(lowest, 0.25f);
    EXPECT_TRUE(stepFollows);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // Leaving death puts back the saturation the scene gave the volume.
    r.race.car()->SetCarState(CarState::Normal);
    EXPECT_FLOAT_EQ(r.volume->profile.colorAdjustments->saturation, 30.0f);
}

TEST(RaceCamera, TheLookEndingReplacesTheAberrationTweenAndRestoresTheSceneVignette)
{
    CameraRace r;
    ASSERT_TRUE(r.race.RunUntilState(GameState::Playing));
    r.race.rt.RunFor(4.0); // the start sprint look is over
    r.camera().UseNitro(2.0f, true, 0.8f);
    EXPECT_FLOAT_EQ(r.volume->profile.vignette->intensity, r.race.manager->globalConfig->vignetteIntensity);
    r.race.rt.RunFor(0.5);
    EXPECT_GT(r.camera().GetChromaticAberration(), 0.0f);
    r.camera().EndUseNitro();
    EXPECT_FLOAT_EQ(r.volume->profile.vignette->intensity, 0.3f);
    // The nitro tween would still pull towards 0.8 until 2 seconds had passed.
    r.race.rt.RunFor(1.2);
    // This is 0.5 + 1.2 = 1.7 seconds after the nitro began, still inside its 2 seconds, so a
    // tween left running would show up as a value above 0.
    EXPECT_FLOAT_EQ(r.camera().GetChromaticAberration(), 0.0f);
}

TEST(RaceCamera, ThePlayersNitroWearsTheNitroLookUntilItEnds)
{
    CameraRace r;
    ASSERT_TRUE(r.race.RunUntilState(GameState::Playing));
    // Waits out the start sprint look, so that the vignette seen next comes from the nitro.
    r.race.rt.RunFor(4.0);
    PlayerCarController& car = *r.race.car();
    ASSERT_TRUE(car.UseNitro());
    EXPECT_FLOAT_EQ(r.volume->profile.vignette->intensity, r.race.manager->globalConfig->vignetteIntensity);
    // The camera is not told to stop here: the car's own nitro has to run out and end the look,
    // with 0.2 seconds to spare.
    r.race.rt.RunFor(car.stat.nitrogenTime + 0.2);
    EXPECT_FLOAT_EQ(r.volume->profile.vignette->intensity, 0.3f) << "the end of the nitro ends the look";
}

TEST(RaceCamera, AShakeMovesTheCameraOnTopOfTheFollowAndEndsOnIt)
{
    CameraRace r;
    ASSERT_TRUE(r.race.RunUntilState(GameState::Playing));
    r.race.rt.RunFor(4.0);
    // Sums how far the camera is from its follow pose in height and in distance behind the car.
    // The sideways offset is left out, as the follow does not hold it exactly.
    auto offFollow = [&] {
        const engine::Vector3 car = r.race.car()->transform().position();
        const CameraSetting& s = r.camera().currentCameraSetting();
        const engine::Vector3 at = r.camera().transform().position();
        return std::abs(at.y - (car.y + s.elevation)) + std::abs(at.z - (car.z - s.dropBehind));
    };
    EXPECT_LT(offFollow(), 1e-3f);
    r.camera().ShakePosition(0.5f, 0.4f, 10, 90.0f);
    r.race.rt.Step(10);
    EXPECT_GT(offFollow(), 1e-3f);
    r.race.rt.RunFor(0.6);
    // The shake must leave no offset behind, so the distance falls back under the same limit it
    // met before the shake.
    EXPECT_LT(offFollow(), 1e-3f);
}

TEST(RaceCamera, SubscriptionsEndWhenTheCameraIsDestroyed)
{
    CameraRace r;
    ASSERT_TRUE(r.race.RunUntilState(GameState::Playing));
    PlayerCarController& car = *r.race.car();
    // Counts are taken first and compared as differences, because the camera need not be the only
    // subscriber.
    const std::size_t state = car.onCarStateChanged.Count(), damage = car.onDamage.Count(),
                      finished = r.race.manager->onRaceFinished.Count();
    engine::Destroy(&r.camera().gameObject());
    // A frame is stepped after Destroy before the counts are read. From here on the test uses the
    // car and the manager, and no longer goes through camera().
    r.race.rt.Step();
    EXPECT_EQ(car.onCarStateChanged.Count(), state - 1);
    EXPECT_EQ(car.onDamage.Count(), damage - 1);
    EXPECT_EQ(r.race.manager->onRaceFinished.Count(), finished - 1);
    // Nothing is expected of these last calls except that they finish: raising the events must not
    // reach the destroyed camera.
    car.SetCarState(CarState::FlyUp);
    r.race.manager->onRaceFinished.Raise(true);
    r.race.rt.Step();
}

} // namespace
