/*
 * Checks the path from table text to typed rows: ContentTools parses single cells, ParseTable
 * builds rows by id and collects errors, and FindContent looks a row up or throws. A bad cell
 * throws ConfigError in the parser, while ParseTable turns it into an error text and goes on with
 * the next line. The last test runs the same path through the ContentManager store over the
 * fixture tables and reads the log.
 */
#include "core/config/ContentManager.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentTools, ParsesNumbersListsAndPairs)
{
    EXPECT_EQ(ContentTools::FormatStringToFloatList("12.5|14|16"), (std::vector<float>{12.5f, 14.0f, 16.0f}));
    EXPECT_EQ(ContentTools::FormatStringToIntList("0|100|250"), (std::vector<int>{0, 100, 250}));
    // '~' parts the entries and '|' parts id from number, so the second entry is id 5, number 2.
    // IndexCode is the position in the cell, counted from 0.
    auto pairs = ContentTools::FormatStringToCarDebrisInts("3|10~5|2");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].IndexCode, 1);
    EXPECT_EQ(pairs[1].CarDebrisId, 5);
    EXPECT_EQ(pairs[1].CarDebrisNum, 2);

    // The whole element has to be a finite number: an empty element, trailing letters, a leading
    // space, nan and inf are refused.
    for (const char* bad : {"", "1,5", "12x", "1||2", "nan", "inf", " 3"})
        EXPECT_THROW(ContentTools::FormatStringToFloatList(bad), ConfigError) << "'" << bad << "'";
    for (const char* bad : {"3|10~5", "3~5|2", "a|b"})
        EXPECT_THROW(ContentTools::FormatStringToCarDebrisInts(bad), ConfigError) << "'" << bad << "'";
}

TEST(ContentManager, BadRowsAreReportedWithLineAndSkipped)
{
    const char* text = "id\tdebris\tlevel\tchest\tshow\tresidue\ttotal\n"
                       "0\t1|5\t10\t1\t1\t0\t100\n"
                       "\n"
                       "2\t2|1~3|4\t20\t1\t2\t10\t100\n"
                       "3\t2|x\t20\t1\t2\t10\t100\n"
                       "4\t2|1\t20\n"
                       "2\t1|1\t5\t1\t1\t0\t100\n";
    std::vector<std::string> errors;
    auto rows = ContentManager::ParseTable<LevelCarDebrisContent>("ConfigTable/LevelCarDebris", text, errors);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(ContentManager::FindContent(0, rows).CarDebrisLevel, 10) << "key 0 is the tutorial grant";
    EXPECT_EQ(ContentManager::FindContent(2, rows).carDebrisInts.size(), 2u) << "the first of a repeated id is kept";
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("ConfigTable/LevelCarDebris:3:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(":5:"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find(":6:"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("repeated id 2"), std::string::npos) << errors[3];
}

TEST(ContentManager, MissingIdNamesTheRowType)
{
    std::map<int, CarPropertyContent> rows;
    try {
        ContentManager::FindContent(16, rows);
        FAIL();
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "CarPropertyContent不存在id:16的数据条目！");
    }
}

} // namespace

#include "ServicesFixture.h"

namespace {

TEST(ContentManager, StoreReportsWhatItCouldNotLoad)
{
    engine::testing::TestRuntime rt(ConfigFixtureOptions());
    auto* store = ContentManager::Instance();
    EXPECT_FALSE(store->IsComplete());
    EXPECT_EQ(store->DicCarDbrisContents().size(), 1u) << "the good row of a table with a bad one is kept";
    EXPECT_EQ(ContentHelp::FindChestTreasureContent(1).CoinNum, 1500) << "other tables are not poisoned";
    EXPECT_TRUE(rt.log().Contains("ConfigTable/LevelCarDebris:3: not an integer: 'x'", engine::LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("ConfigTable/CarProperty读取失败！检查路径Resources/ConfigTable/CarProperty",
                                  engine::LogLevel::Error));
    // The CarProperty table could not be read, so a lookup in it throws like one for an unknown
    // id.
    EXPECT_THROW(ContentHelp::FindCarPropertyContent(1), ConfigError);
}

} // namespace
