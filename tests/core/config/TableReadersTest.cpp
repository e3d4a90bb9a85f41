// The cell parsers beyond numbers and pairs (colours, booleans, vectors, per-level figures), the
// effect rows and the list forms of the table reader.

#include "core/config/ContentManager.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An upgrade row whose level-by-level cells are `levels` (cells 9 to 16), after lists of two levels.
std::vector<std::string> PropertyRow(const std::vector<std::string>& levels)
{
    // Cell 0 is the id. Cells 1 to 8 alternate a list of figures with a list of prices, one
    // element per level. Cells 9 to 16 repeat the same lists level by level, so cell 9 mirrors
    // cell 1 and cell 16 mirrors cell 8.
    std::vector<std::string> row = {"7", "150|156", "0|400", "10|11.5", "0|400", "3|3.5", "0|400", "3|3.6", "0|400"};
    row.insert(row.end(), levels.begin(), levels.end());
    return row;
}

// These cells match the lists in PropertyRow element for element. Change one of the two and the
// other has to follow, or the cases that expect agreement fail.
const std::vector<std::string> AGREEING = {"1|150~2|156", "1|0~2|400", "1|10~2|11.5", "1|0~2|400",
                                           "1|3~2|3.5",   "1|0~2|400", "1|3~2|3.6",   "1|0~2|400"};

// Returns the agreeing cells with one replaced. The cell is numbered as in the whole row, so it
// must lie from 9 to 16: cell 13 becomes index 4 here, the counterpart of "3|3.5" in cell 5. The
// copy leaves AGREEING as it was for the other cases.
std::vector<std::string> With(std::size_t cell, std::string text)
{
    std::vector<std::string> levels = AGREEING;
    levels[cell - 9] = std::move(text);
    return levels;
}

TEST(TableReaders, CellParsersAndRowTypes)
{
    // With a null error, run does its own checks and must not throw. Otherwise run has to throw a
    // ConfigError whose text equals error exactly.
    struct Case
    {
        const char* name;
        std::function<void()> run;
        const char* error; // null: no error
    };
    const Case cases[] = {
        {"colour of four channels",
         [] {
             // Channels are divided by 255, so 51 becomes 0.2. The order is red, green, blue,
             // alpha, and alpha may not be left out.
             const engine::Color c = ContentTools::FormatStringToColor("255|51|0|255");
             EXPECT_FLOAT_EQ(c.r, 1.0f);
             EXPECT_FLOAT_EQ(c.g, 0.2f);
             EXPECT_FLOAT_EQ(c.b, 0.0f);
             EXPECT_FLOAT_EQ(c.a, 1.0f);
         },
         nullptr},
        {"colour of three channels", [] { ContentTools::FormatStringToColor("255|0|0"); },
         "255|0|0不满足颜色格式!,转化失败"},
        {"colour channel beyond 255", [] { ContentTools::FormatStringToColor("256|0|0|255"); },
         "256|0|0|255不满足颜色格式!,转化失败"},
        {"booleans",
         [] {
             EXPECT_TRUE(ContentTools::FormatStringToBool("1"));
             // Just the exact text "1" means true. Other text reads as false without an error,
             // unlike in the number parsers.
             for (const char* text : {"0", "true", "", " 1", "11"})
                 EXPECT_FALSE(ContentTools::FormatStringToBool(text)) << text;
         },
         nullptr},
        {"vector", [] { EXPECT_EQ(ContentTools::FormatStringToVector3("1.5|0|-2"), engine::Vector3(1.5f, 0, -2)); },
         nullptr},
        {"vector of two", [] { ContentTools::FormatStringToVector3("1|2"); }, "1|2不满足Vector3格式，格式化失败！"},
        {"per-level figures",
         [] {
             // An entry is level, then figure. CarLevel is the level as written, while IndexCode
             // counts the entries from 0, so the second entry has index 1 and level 2.
             const auto speeds = CarPropertyContent::FormatCarHighSpeedNumInts("1|150~2|156.5");
             ASSERT_EQ(speeds.size(), 2u);
             EXPECT_EQ(speeds[1].IndexCode, 1);
             EXPECT_EQ(speeds[1].CarLevel, 2);
             EXPECT_EQ(speeds[1].value, 156.5f);
             EXPECT_EQ(CarPropertyContent::FormatCarShelidPriceInts("3|900")[0].value, 900);
         },
         nullptr},
        {"a price that is no whole number", [] { CarPropertyContent::FormatCarNitrogenNumPrices("1|2.5"); },
         "not an integer: '2.5'"},
        {"a level without its figure", [] { CarPropertyContent::FormatCarAccelerationNumInts("1|10~2"); },
         "not a pair of level and figure: '2'"},
        {"an upgrade row without per-level cells",
         [] {
             // A row of nine cells is complete without its per-level part: the plain lists are
             // filled and the per-level ones stay empty.
             CarPropertyContent row;
             row.FormatTxtData(PropertyRow({}));
             EXPECT_TRUE(row.carHighSpeedNumLevels.empty());
             EXPECT_EQ(row.carShelidNumInts.size(), 2u);
         },
         nullptr},
        {"an upgrade row whose levels agree",
         [] {
             // With all 17 cells present, the per-level figures are kept beside the plain lists.
             // Cell 11 gives level 2 the figure 11.5, the same as the second element of cell 3.
             CarPropertyContent row;
             row.FormatTxtData(PropertyRow(AGREEING));
             ASSERT_EQ(row.carAccelerationNumLevels.size(), 2u);
             EXPECT_EQ(row.carAccelerationNumLevels[1].value, 11.5f);
             EXPECT_EQ(row.carShelidPriceLevels[1].value, 400);
         },
         nullptr},
        {"a figure that disagrees with its list",
         [] { CarPropertyContent().FormatTxtData(PropertyRow(With(13, "1|3~2|3.6"))); },
         "cell 13: level 2 disagrees with its list"},
        {"levels out of order", [] { CarPropertyContent().FormatTxtData(PropertyRow(With(10, "2|400~1|0"))); },
         "cell 10: level 1 disagrees with its list"},
        {"fewer levels than figures", [] { CarPropertyContent().FormatTxtData(PropertyRow(With(16, "1|0"))); },
         "cell 16: 1 levels for 2 figures in its list"},
        {"per-level cells cut short",
         [] {
             // Nine cells plus two make 11. Once the per-level part has begun it has to be whole,
             // so the first absent cell, number 11 counted from 0, is reported.
             CarPropertyContent().FormatTxtData(PropertyRow({"1|150~2|156", "1|0~2|400"}));
         },
         "row has 11 cells, cell 11 is missing"},
        {"an effect row",
         [] {
             FXContent fx;
             fx.FormatTxtData({"4", "Crash", "Assets/03.Effects/Crash.prefab"});
             EXPECT_EQ(fx.Id, 4);
             EXPECT_EQ(fx.Path, "Assets/03.Effects/Crash.prefab");
         },
         nullptr},
        {"an effect row without its path",
         [] {
             // The path is cell 2, counted from 0, so a row of two cells lacks it.
             FXContent().FormatTxtData({"4", "Crash"});
         },
         "row has 2 cells, cell 2 is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.error) {
            c.run();
            continue;
        }
        try {
            c.run();
            // ADD_FAILURE records the miss and lets the remaining cases run, where FAIL would
            // leave the test at once.
            ADD_FAILURE() << "no error";
        } catch (const ConfigError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(TableReaders, ListFormsKeepTableOrder)
{
    // This test reads the game's own assets folder, so it also fails when the effect table there
    // has a bad row.
    engine::testing::TestRuntimeOptions options;
    options.assetsDir = std::string(NITRO_SOURCE_DIR) + "/assets";
    engine::testing::TestRuntime rt(options);
    // The reads share this list and add to it. It has to be empty after the first two, so that the
    // single entry at the end can come from the table that does not exist.
    std::vector<std::string> errors;
    const auto list = ContentManager::ReadDateTableToList<FXContent>(ContentManager::FX_PATH, errors);
    const auto dictionary = ContentManager::LoadData<FXContent>(ContentManager::FX_PATH, errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(list.size(), dictionary.size());
    // The dictionary is turned back into a list and compared by position, which holds as long as
    // the effect table is in the order in which the dictionary hands out its rows.
    const auto values = ContentManager::DataToList(dictionary);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].Id, values[i].Id);
        EXPECT_EQ(list[i].Path, values[i].Path);
    }
    EXPECT_EQ(ContentManager::Instance()->DicFXContents().size(), list.size()) << "the store loads it too";

    ContentManager::ReadDateTableToList<FXContent>("ConfigTable/Nowhere", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ConfigTable/Nowhere读取失败！检查路径Resources/ConfigTable/Nowhere");
}

} // namespace
