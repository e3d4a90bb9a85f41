#pragma once
// Base of one text-table row: the integer key of cell 0. Each row type reads its own cells after
// the base has read the key; a missing or malformed cell is a ConfigError naming the cell.

#include <string>
#include <vector>

class BaseContent
{
public:
    virtual ~BaseContent() = default;

    int Id = 0;

    virtual void FormatTxtData(const std::vector<std::string>& rowData);

protected:
    static const std::string& Cell(const std::vector<std::string>& rowData, std::size_t index);
};
