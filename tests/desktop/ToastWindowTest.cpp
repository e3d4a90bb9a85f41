// The toast in a real window, in English and in Chinese: its dark panel near the top of the screen
// with the message's text in it.

#include "PngImage.h"

#include "core/config/LanguageManager.h"
#include "ui/PopupDailog.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

TEST(ToastWindow, TheMessageReadsInEnglishAndChinese)
{
    struct Row
    {
        const char* name;
        LanguageType language;
        const char* text;
        const char* file;
    };
    const Row rows[] = {
        {"English", LanguageType::English, "No video is ready yet", "toast-en.png"},
        {"Chinese", LanguageType::Chinese, "视频暂未准备好", "toast-zh.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            TestRuntime rt;
            rt.runtime().screen().SetResolution(540, 960, true);
            LanguageManager::Instance()->ChangeLanguageType(row.language);
            UIManager::Instance()->Init({});
            UIContent::Instance()->BindDialog(UIDialogType::PopupDailog, UICanvasType::Top, "PopupPanel",
                                              PopupDailog::Instance(), true);
            UIManager::Instance()->CheckPreload();
            rt.Step();
            // The message a video button shows when no video is ready.
            PopupDailog::Instance()->ShowMessage(LanguageManager::Instance()->GetValue(7));
            WindowedOptions options;
            options.width = 540;
            options.height = 960;
            options.frames = 3;
            options.realTime = false;
            options.sound = false; // a machine without a sound device would warn
            options.screenshotPath = row.file;
            ASSERT_EQ(RunWindowed(rt.runtime(), options).error, "");
            UiDriver ui(rt);
            EXPECT_EQ(ui.TextOf("UICanvas_Top/PopupPanel/MiddlePart/PopupPart/BottomPart/Text"), row.text);
            EXPECT_TRUE(rt.log().Captured().empty()) << rt.log().Captured().front().message;
        }
        const PngImage image = PngImage::Load(row.file);
        ASSERT_EQ(image.width, 540);
        auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
        auto dark = [](const unsigned char* p) { return p[0] > 20 && p[0] < 90 && p[2] > p[0]; };
        // The panel hangs 320 canvas units (160 pixels) below the top.
        EXPECT_GT(image.CountPixels(20, 120, 520, 260, dark), 10000) << "the toast's panel";
        EXPECT_GT(image.CountPixels(20, 120, 520, 260, light), 150) << "its text";
        EXPECT_EQ(image.CountPixels(20, 500, 520, 900, dark), 0) << "nothing else on screen";
    }
}
