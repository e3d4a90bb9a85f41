/*
 * Fills one level's record from the cells of its table row; the meaning of a cell rests on its
 * position alone, so the indices must follow the table's column order.
 */
#include "core/config/LevelCarDebrisContent.h"

#include "core/config/ContentTools.h"

void LevelCarDebrisContent::FormatTxtData(const std::vector<std::string>& rowData)
{
    BaseContent::FormatTxtData(rowData);
    carDebrisInts = ContentTools::FormatStringToCarDebrisInts(Cell(rowData, 1));
    CarDebrisLevel = ContentTools::ParseInt(Cell(rowData, 2));
    OpenChestNum = ContentTools::ParseInt(Cell(rowData, 3));
    ShowRewardId = ContentTools::ParseInt(Cell(rowData, 4));
    ResidueDegree = ContentTools::ParseInt(Cell(rowData, 5));
    TotalDegree = ContentTools::ParseInt(Cell(rowData, 6));
}
