#pragma once
// What one chest holds: fragments per car and coins.

#include "core/config/BaseContent.h"
#include "core/config/ContentTools.h"

class ChestTreasureContent : public BaseContent
{
public:
    std::vector<ChestTreasureInt> carDebrisInts;
    int CoinNum = 0;

    void FormatTxtData(const std::vector<std::string>& rowData) override;
};
