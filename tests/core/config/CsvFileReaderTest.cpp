/*
 * Checks how CsvFileReader splits tab-separated text into rows of cells, including quotes, line
 * breaks inside quotes and the different line ends. ReadAll takes the text and the number of
 * header rows to drop, and returns the rows together with the line on which each begins.
 */
#include "core/config/CsvFileReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvFileReader, ReadsEveryCellForm)
{
    // A quote opens a quoted cell only at the start of the cell; elsewhere it is plain text. Line
    // breaks inside quotes come out as a single \n, even when the text has CRLF.
    struct Row
    {
        const char* name;
        std::string text;
        Rows expected;
    } rows[] = {
        {"plain cells", "1\tab\tc d\n", {{"1", "ab", "c d"}}},
        {"empty middle cell", "1\t\t3", {{"1", "", "3"}}},
        {"tab at line end", "1\t", {{"1", ""}}},
        {"doubled quote", "\"a\"\"b\"", {{"a\"b"}}},
        {"quoted over two lines", "\"a\nb\"\t2", {{"a\nb", "2"}}},
        {"text after closing quote", "\"x\"y\tz", {{"xy", "z"}}},
        {"quote inside unquoted cell", "a\"b\t\"", {{"a\"b", ""}}},
        {"file ends inside quotes", "\"open", {{"open"}}},
        {"empty line is a row without cells", "1\n\n2", {{"1"}, {}, {"2"}}},
        {"CR and CRLF line ends", "1\r2\r\n3", {{"1"}, {"2"}, {"3"}}},
        {"quoted line break CRLF", "\"a\r\nb\"", {{"a\nb"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "1\t2",
         {{"1", "2"}}},
        {"ragged rows", "1\t2\t3\n4", {{"1", "2", "3"}, {"4"}}},
        {"no trailing phantom row", "1\n", {{"1"}}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Ostrel::CsvFileReader::ReadAll(r.text, 0).rows, r.expected) << r.name;
}

TEST(CsvFileReader, DropsHeaderRowsAndRecordsLines)
{
    auto table = Ostrel::CsvFileReader::ReadAll("id\tname\n\"1\nx\"\ta\n2\tb\n", 1);
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0][0], "1\nx");
    EXPECT_EQ(table.rowLines, (std::vector<int>{2, 4}));

    EXPECT_TRUE(Ostrel::CsvFileReader::ReadAll("header only\n", 1).rows.empty());
    EXPECT_EQ(Ostrel::CsvFileReader::ReadAll("\n1", 1).rows, Rows{{"1"}}) << "an empty first line is the header";
}

} // namespace
