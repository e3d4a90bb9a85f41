/*
 * Splits text into rows of cells in one forward pass. LineCursor hands out lines and counts them,
 * ReadAll walks a line cell by cell, and ReadQuoted may draw further lines from the same cursor
 * while a quote is open. Both cell readers leave pos on the tab after the cell or at the end of
 * the line, which is what ReadAll tests next.
 */
#include "core/config/CsvFileReader.h"

namespace Ostrel {

namespace {

class LineCursor
{
public:
    explicit LineCursor(std::string_view text) : _text(text)
    {
        if (_text.substr(0, 3) == "\xEF\xBB\xBF")
            _text.remove_prefix(3);
    }

    // The next line without its terminator; false at the end of the text.
    bool Next(std::string_view& line)
    {
        // A line end that closes the text thus adds no extra empty line.
        if (_pos >= _text.size())
            return false;
        std::size_t end = _text.find_first_of("\r\n", _pos);
        if (end == std::string_view::npos)
            end = _text.size();
        line = _text.substr(_pos, end - _pos);
        _pos = end;
        // Steps over CRLF as one end; taken singly, its two characters would count an empty line
        // in between.
        if (_pos < _text.size())
            _pos += (_text[_pos] == '\r' && _pos + 1 < _text.size() && _text[_pos + 1] == '\n') ? 2 : 1;
        ++_lineNumber;
        return true;
    }

    int LineNumber() const { return _lineNumber; }

private:
    std::string_view _text;
    std::size_t _pos = 0;
    int _lineNumber = 0;
};

std::string ReadUnquoted(std::string_view line, std::size_t& pos)
{
    std::size_t end = line.find(CsvFileReader::TAB, pos);
    if (end == std::string_view::npos)
        end = line.size();
    std::string cell(line.substr(pos, end - pos));
    pos = end;
    return cell;
}

// Takes line by reference because a cell that runs over a line break moves the caller on to the
// later line.
std::string ReadQuoted(LineCursor& lines, std::string_view& line, std::size_t& pos)
{
    std::string cell;
    ++pos; // opening quote
    while (true) {
        if (pos >= line.size()) {
            // With no closing quote the cell takes the rest of the text.
            if (!lines.Next(line)) {
                pos = line.size();
                return cell;
            }
            pos = 0;
            cell += '\n';
            continue;
        }
        char c = line[pos];
        if (c == CsvFileReader::QUOTE) {
            // The cell "a""b"c reads as a"bc.
            if (pos + 1 < line.size() && line[pos + 1] == CsvFileReader::QUOTE) {
                cell += CsvFileReader::QUOTE;
                pos += 2;
                continue;
            }
            ++pos;
            cell += ReadUnquoted(line, pos);
            return cell;
        }
        cell += c;
        ++pos;
    }
}

} // namespace

DataTable CsvFileReader::ReadAll(std::string_view text, int scanRows)
{
    DataTable table;
    LineCursor lines(text);
    std::string_view line;
    int rowIndex = 0;
    while (lines.Next(line)) {
        // Noted before the cells are read, since a quoted cell can advance the count.
        const int startLine = lines.LineNumber();
        std::vector<std::string> row;
        if (!line.empty()) {
            std::size_t pos = 0;
            while (true) {
                // pos is inside the line here: the line is not empty, and a tab at its end leaves
                // the loop below.
                if (line[pos] == QUOTE)
                    row.push_back(ReadQuoted(lines, line, pos));
                else
                    row.push_back(ReadUnquoted(line, pos));
                if (pos >= line.size())
                    break;
                ++pos; // tab
                if (pos == line.size()) {
                    row.emplace_back(); // a tab at the end gives a last, empty cell
                    break;
                }
            }
        }
        // Skipped rows are parsed too, so a header cell with line breaks still counts as one row.
        if (rowIndex++ < scanRows)
            continue;
        table.rows.push_back(std::move(row));
        table.rowLines.push_back(startLine);
    }
    return table;
}

} // namespace Ostrel
