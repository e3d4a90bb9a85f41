/*
 * Checks the text lookup by id, the filling of placeholders, and the choice of language. The
 * stored LanguageType number decides which column of the language table is read, and
 * ChangeLanguageType saves a new choice, reloads the texts and raises OnLanguageTypeChange. A
 * missing id or table yields a fixed placeholder text instead of an exception, so lookups can go
 * on.
 */
#include "core/config/LanguageManager.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::testing::TestRuntime;

TEST(LanguageManager, FormatReplaceFillsSlotsInOrder)
{
    // Slots are filled from left to right. Slots without an argument stay in the text, and
    // arguments without a slot are dropped.
    struct Row
    {
        const char* name;
        std::string text;
        std::vector<std::string> args;
        std::string expected;
    } rows[] = {
        {"as many args as slots", "%s of %s", {"3", "10"}, "3 of 10"},
        {"fewer args", "%s of %s", {"3"}, "3 of %s"},
        {"more args", "%s!", {"a", "b"}, "a!"},
        {"no args", "%s", {}, "%s"},
        {"inserted text is not rescanned", "%s and %s", {"%s", "x"}, "%s and x"},
        {"adjacent slots", "%s%s", {"1", "2"}, "12"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(LanguageManager::FormatReplace(r.text, "%s", r.args), r.expected) << r.name;
}

TEST(LanguageManager, ReadsTheColumnOfTheStoredLanguage)
{
    // 1 selects Chinese and 2 English; numbers outside these, such as 0 and 7, fall back to
    // English.
    struct Row
    {
        int stored;
        std::string hello;
        LanguageType language;
    } rows[] = {{2, "Hello", LanguageType::English},
                {1, "你好", LanguageType::Chinese},
                {7, "Hello", LanguageType::English},
                {0, "Hello", LanguageType::English}};
    for (const Row& r : rows) {
        TestRuntime rt(ConfigFixtureOptions());
        // The choice is written before the manager is first asked for in this runtime, so that the
        // lookup below already follows it.
        rt.store().SetInt("LanguageType", r.stored);
        auto* lm = LanguageManager::Instance();
        EXPECT_EQ(lm->GetValue(1), r.hello) << "stored " << r.stored;
        EXPECT_EQ(lm->CurLanguageType(), r.language) << "stored " << r.stored;
    }
}

TEST(LanguageManager, LookupsAndTheBadRow)
{
    TestRuntime rt(ConfigFixtureOptions());
    auto* lm = LanguageManager::Instance();
    EXPECT_EQ(lm->GetValue(999), "####none###");
    // The placeholder for an unknown id has no slots, so it comes back unchanged whatever the
    // arguments are.
    EXPECT_EQ(lm->GetValueToFormat(999, {"x"}), "####none###");
    EXPECT_EQ(lm->GetValueToFormat(2, {"3", "10"}), "3 of 10");
    EXPECT_EQ(lm->GetValue(3), "Line one\nline \"two\"");
    EXPECT_EQ(lm->GetValue(4), "####none###") << "a short row is skipped";
    ASSERT_EQ(lm->LoadErrors().size(), 1u);
    EXPECT_NE(lm->LoadErrors()[0].find("ConfigTable/Language:5:"), std::string::npos) << lm->LoadErrors()[0];
}

TEST(LanguageManager, ChangeStoresFlushesAndRaisesOnlyOnAChange)
{
    TestRuntime rt(ConfigFixtureOptions());
    auto* lm = LanguageManager::Instance();
    int raised = 0;
    lm->OnLanguageTypeChange.Subscribe([&] { ++raised; });

    lm->ChangeLanguageType(LanguageType::English);
    EXPECT_EQ(raised, 0) << "English was already in use";
    // Choosing the language already in use still writes it to the store and saves it; just the
    // event is held back.
    EXPECT_TRUE(rt.store().IsSaved("LanguageType"));

    lm->ChangeLanguageType(LanguageType::Chinese);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(lm->GetValue(1), "你好") << "handlers read the reloaded table";
    EXPECT_EQ(rt.store().Saved().at("LanguageType"), engine::StoreValue(1));
}

TEST(LanguageManager, MissingTableIsReportedNotFatal)
{
    auto options = ConfigFixtureOptions();
    // Pointing the assets at a folder that does not exist makes the table read fail while the
    // manager itself still comes up.
    options.assetsDir += "/missing";
    TestRuntime rt(options);
    auto* lm = LanguageManager::Instance();
    EXPECT_EQ(lm->GetValue(1), "####none###");
    EXPECT_TRUE(rt.log().Contains("ConfigTable/Language读取失败！检查路径Resources/ConfigTable/Language",
                                  engine::LogLevel::Error));
}

} // namespace
