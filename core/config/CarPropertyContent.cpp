#include "core/config/CarPropertyContent.h"

#include "core/config/ContentTools.h"

void CarPropertyContent::FormatTxtData(const std::vector<std::string>& rowData)
{
    BaseContent::FormatTxtData(rowData);
    carHighSpeedNumInts = ContentTools::FormatStringToFloatList(Cell(rowData, 1));
    carHighSpeedPriceInts = ContentTools::FormatStringToIntList(Cell(rowData, 2));
    carAccelerationNumInts = ContentTools::FormatStringToFloatList(Cell(rowData, 3));
    carAccelerationNumPrices = ContentTools::FormatStringToIntList(Cell(rowData, 4));
    carNitrogenNumInts = ContentTools::FormatStringToFloatList(Cell(rowData, 5));
    carNitrogenNumPrices = ContentTools::FormatStringToIntList(Cell(rowData, 6));
    carShelidNumInts = ContentTools::FormatStringToFloatList(Cell(rowData, 7));
    carShelidPriceInts = ContentTools::FormatStringToIntList(Cell(rowData, 8));
}
