#pragma once
// Reader of the game's tab-separated text tables (UTF-8, optional byte-order mark, CR/LF/CRLF
// line ends). A cell starting with a double quote is quoted: it may run over line breaks (kept
// as one newline), a doubled quote stands for one, and text after the closing quote up to the
// next tab is appended. An empty line is a row without cells.

#include <string>
#include <string_view>
#include <vector>

namespace Ostrel {

struct DataTable
{
    std::vector<std::vector<std::string>> rows;
    std::vector<int> rowLines; // 1-based line on which each row starts, for messages
};

class CsvFileReader
{
public:
    static constexpr char TAB = '\t';
    static constexpr char QUOTE = '"';

    // Parses the whole text and drops the first `scanRows` rows (the header).
    static DataTable ReadAll(std::string_view text, int scanRows);
};

} // namespace Ostrel
