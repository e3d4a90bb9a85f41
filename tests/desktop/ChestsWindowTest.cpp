// The chest reveal and the new-car popup in a real window, in English and in Chinese: the chest
// room with the opened chest behind the first revealed card, and the new car on the garage floor
// under its headline and star row.

#include "PngImage.h"
#include "tests/garage/ChestsFixture.h"

#include "garage/ChestDialog.h"
#include "garage/GetCarOrUpStarDialog.h"
#include "garage/SetBoxState.h"
#include "screens/SettlementDialog.h"

#include "core/progress/CarDebrisManage.h"

#include "engine/backend/desktop/RunWindowed.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

using namespace chests;

namespace {

// Gives the scene one sun and a flat ambient light. The colour limits in the tests are absolute
// values, so changing these intensities can move pixels in or out of them.
void Light(engine::Runtime& runtime, engine::Vector3 sunAngles)
{
    engine::SceneObject* sun = engine::SceneObject::Create("Sun");
    sun->transform().SetEulerAngles(sunAngles);
    sun->AddComponent<engine::Light>()->intensity = 0.8f;
    engine::RenderSettings& rs = runtime.renderSettings();
    rs.ambientMode = engine::AmbientMode::Flat;
    rs.ambientLight = {0.45f, 0.45f, 0.5f, 1};
}

// Adds a camera under the main camera's tag, with a plain dark blue behind the scene. That blue is
// too dark and too weak in red and green to pass the gold, wood or green checks, so empty
// background adds nothing to the counts. The camera belongs to the scene, so the reference is good
// only while the run lives.
engine::Camera& MainCamera(engine::Vector3 position, engine::Vector3 angles)
{
    engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
    cam->tag = engine::Camera::MAIN_CAMERA_TAG;
    cam->transform().SetPosition(position);
    cam->transform().SetEulerAngles(angles);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.08f, 0.1f, 0.2f, 1};
    return *camera;
}

// Goes on from wherever the run stands, three fixed frames further, and loads the picture. It
// returns a value, so it can use only EXPECT; the callers assert the width before they count
// pixels.
PngImage Shoot(GameRun& run, const std::string& file)
{
    engine::WindowedOptions options;
    options.width = 540;
    options.height = 960;
    options.frames = 3;
    options.realTime = false;
    options.sound = false;
    options.screenshotPath = file;
    EXPECT_EQ(engine::RunWindowed(run.rt.runtime(), options).error, "");
    return PngImage::Load(file);
}

// The suffix goes into the file names, so the two languages do not overwrite each other's
// pictures.
struct Language
{
    const char* name;
    LanguageType type;
    const char* suffix;
};
const Language LANGUAGES[] = {{"English", LanguageType::English, "en"}, {"Chinese", LanguageType::Chinese, "zh"}};

} // namespace

TEST(ChestsWindow, TheFirstRevealedCardStandsBeforeTheOpenedChest)
{
    for (const Language& language : LANGUAGES) {
        SCOPED_TRACE(language.name);
        const std::string file = std::string("chest-reveal-") + language.suffix + ".png";
        {
            // A new run for each language: the level played and the chest opened below do not
            // carry over to the next pass.
            GameRun run(Scene::Race, language.type);
            run.rt.runtime().screen().SetResolution(540, 960, true);
            Light(run.rt.runtime(), {50, -30, 0});
            MainCamera({0, 0, 0}, {0, 0, 0});
            run.PlayLevel(1, 1);
            PlayerPrefsTools::AddChestLevel(75, true);
            run.progress()->SetSucReward();
            engine::SceneObject* room = engine::Assets::Instantiate("BoxRoom");
            ASSERT_NE(room, nullptr);
            // The room and its SetBoxState are handed to the settlement dialog by hand, ahead of
            // Show, so that both are in place when the chest dialog starts.
            SettlementDialog::Instance()->boxRoom = room;
            SettlementDialog::Instance()->boxState = room->GetComponentInChildren<SetBoxState>();
            ChestDialog::Instance()->Show();
            // Waits on the dialog's own counter instead of a fixed time, so the wait below is
            // measured from the moment the count reaches 2.
            ASSERT_TRUE(run.rt.RunUntil([] { return ChestDialog::Instance()->btnClickOpenBoxNum() == 2; }, 600));
            run.Seconds(1.6); // popped in, its bar counted up
            const PngImage image = Shoot(run, file);
            ASSERT_EQ(image.width, 540);
            auto gold = [](const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 110; };
            // Brown means red well above green and green above blue: (140, 90, 50) passes, since
            // 140 is more than 90 + 25. A grey pixel fails, having equal channels.
            auto wood = [](const unsigned char* p) {
                return p[0] > 90 && p[0] > p[1] + 25 && p[1] > p[2] && p[2] < 90;
            };
            EXPECT_GT(image.CountPixels(0, 0, 540, 960, gold), 500) << "the card's count and the chest's gold";
            EXPECT_GT(image.CountPixels(0, 0, 540, 960, wood), 300) << "the chest";
        }
    }
}

TEST(ChestsWindow, TheNewCarStandsUnderItsHeadlineAndStars)
{
    for (const Language& language : LANGUAGES) {
        SCOPED_TRACE(language.name);
        const std::string file = std::string("new-car-") + language.suffix + ".png";
        GameRun run(Scene::Garage, language.type);
        run.rt.runtime().screen().SetResolution(540, 960, true);
        Light(run.rt.runtime(), {50, -30, 0});
        MainCamera({-4.5f, 2.2f, -5.5f}, {14, 40, 0});
        CarConfig& car = run.car(3);
        // Exactly the number of pieces the car asks for, so that CompoundCar just succeeds; its
        // result is asserted because the popup below is about that new car.
        run.progress()->SetCarDebrisNum(car.carDebristype, car.CompoundDebrisNum);
        // A pointer to the run's own config, not a copy, so it must not be used after the run
        // ends.
        run.cars()->CurShowCarConfig = &car;
        ASSERT_TRUE(CarDebrisManage::Instance()->CompoundCar(car.carDebristype));
        run.cars()->Loadcar(&car);
        // The popup is shown first and then switched to its new-car form.
        GetCarOrUpStarDialog::Instance()->Show();
        GetCarOrUpStarDialog::Instance()->ShowGetCar();
        run.Seconds(3.0);
        const PngImage image = Shoot(run, file);
        ASSERT_EQ(image.width, 540);
        auto gold = [](const unsigned char* p) { return p[0] > 200 && p[1] > 160 && p[2] < 110; };
        auto green = [](const unsigned char* p) { return p[1] > 150 && p[0] < 140 && p[2] < 140; };
        // The bands keep the two checks apart: gold counts only in the top 380 rows, where the
        // headline and stars are, and green only in the last 180, where the button is. Gold or
        // green on the car between them adds nothing.
        EXPECT_GT(image.CountPixels(0, 0, 540, 380, gold), 800) << "the headline and the lit star";
        EXPECT_GT(image.CountPixels(0, 780, 540, 960, green), 2000) << "the button";
    }
}
