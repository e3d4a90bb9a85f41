/*
 * Needs three cells, although cell 1 is not used.
 */
#include "core/config/FXContent.h"

void FXContent::FormatTxtData(const std::vector<std::string>& rowData)
{
    BaseContent::FormatTxtData(rowData);
    Path = Cell(rowData, 2);
}
