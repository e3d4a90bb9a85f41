/*
 * Reads the key, fragment pairs and coins. The fragment cell must hold at least one pair, since an
 * empty one throws.
 */
#include "core/config/ChestTreasureContent.h"

#include "core/config/ContentTools.h"

void ChestTreasureContent::FormatTxtData(const std::vector<std::string>& rowData)
{
    BaseContent::FormatTxtData(rowData);
    carDebrisInts = ContentTools::FormatStringToCarDebrisInts(Cell(rowData, 1));
    CoinNum = ContentTools::ParseInt(Cell(rowData, 2));
}
