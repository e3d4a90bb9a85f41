/*
 * Reads the row's key through a bounds-checked cell lookup that derived rows share.
 */
#include "core/config/BaseContent.h"

#include "core/config/ConfigError.h"
#include "core/config/ContentTools.h"

const std::string& BaseContent::Cell(const std::vector<std::string>& rowData, std::size_t index)
{
    // An empty line gives a row with no cells, so even index 0 fails here.
    if (index >= rowData.size())
        throw ConfigError("row has " + std::to_string(rowData.size()) + " cells, cell " + std::to_string(index) +
                          " is missing");
    return rowData[index];
}

void BaseContent::FormatTxtData(const std::vector<std::string>& rowData)
{
    Id = ContentTools::ParseInt(Cell(rowData, 0));
}
