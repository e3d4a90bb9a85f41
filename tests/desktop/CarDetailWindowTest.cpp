// The car detail and the upgrade screen in a real window over the garage scene, in English and in
// Chinese: the detail's panel with the car's name, the upgrades with their price. The shots are left
// in the working folder for a look.

#include "PngImage.h"

#include "tests/garage/GarageFixture.h"

#include "core/config/LanguageManager.h"

#include "engine/backend/desktop/RunWindowed.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// ASSERT_EQ returns from this helper only. After a failed run the caller carries on, with the test
// already marked as failed.
void Shoot(CarDetailRun& g, const std::string& file)
{
    WindowedOptions options;
    options.width = 540;
    options.height = 960;
    options.frames = 30;
    options.realTime = false;
    options.sound = false;
    options.screenshotPath = file;
    ASSERT_EQ(RunWindowed(g.rt.runtime(), options).error, "");
}

} // namespace

TEST(CarDetailWindow, TheDetailAndTheUpgradesReadInEnglishAndChinese)
{
    struct Row
    {
        const char* name;
        LanguageType language;
        const char* upgrade;
        const char* detailFile;
        const char* upgradeFile;
    };
    const Row rows[] = {
        {"English", LanguageType::English, "Upgrade", "car-detail-en.png", "car-upgrade-en.png"},
        {"Chinese", LanguageType::Chinese, "升级", "car-detail-zh.png", "car-upgrade-zh.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            // A save folder for each language, so the car bought in the English pass is not
            // already owned in the Chinese one.
            CarDetailRun g(GarageSaveFolder(std::string("window-") + row.name));
            ASSERT_TRUE(g.inGarage);
            // Set to the same size as the window in Shoot, and before the dialogs open, so that
            // they are laid out for the picture's size.
            g.rt.runtime().screen().SetResolution(540, 960, true);
            LanguageManager::Instance()->ChangeLanguageType(row.language);
            CarConfig& car = g.car(2);
            g.progress()->Buy(car);
            // ModifyGold is given a change, not a total: with 500 gold in hand it gets 2500, which
            // makes 3000. It comes after Buy, so whatever the purchase does to the gold is evened
            // out.
            g.progress()->ModifyGold(3000 - g.progress()->playerData.gold);
            g.progress()->SetCarDebrisNum(car.carDebristype, 12);
            // The car on show is removed before the bought one is loaded, so that one car stands
            // behind the dialog.
            g.cars()->DestroyCar();
            g.cars()->Loadcar(&car);
            ASSERT_TRUE(g.OpenDetail(2));
            Shoot(g, row.detailFile);
            EXPECT_EQ(g.TextOf<VehicleInfoDialog>(std::string(VehicleInfoDialog::PATH_UP) + "/Text"), row.upgrade);

            ASSERT_EQ(g.Tap<VehicleInfoDialog>(VehicleInfoDialog::PATH_UP), "");
            // The upgrade screen need not be up as soon as the tap returns, so the run goes on
            // until it is visible; its picture and price are read after that.
            ASSERT_TRUE(g.Settle([&] { return g.upgrades()->IsVisble(); }));
            Shoot(g, row.upgradeFile);
            EXPECT_EQ(g.TextOf<UIUpGradeDialog>(std::string(UIUpGradeDialog::PATH_UP) + "/Text/TextValue"), "800");
        }
        // The pictures are checked after the inner block has ended, when the game run that made
        // them is already gone.
        for (const char* file : {row.detailFile, row.upgradeFile}) {
            const PngImage image = PngImage::Load(file);
            ASSERT_EQ(image.width, 540) << file;
            // Dark blue here means more blue than red, with red from 26 to 89: (40, 60, 110)
            // counts, black and white do not.
            auto panel = [](const unsigned char* p) { return p[2] > p[0] && p[0] > 25 && p[0] < 90; };
            // The region is about 500 by 440 pixels, 220000 in all, so the panels must cover
            // roughly a tenth of it.
            EXPECT_GT(image.CountPixels(20, 500, 520, 940, panel), 20000) << file << ": the dark-blue panels";
        }
    }
}
