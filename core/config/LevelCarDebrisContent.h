#pragma once
// Per-level fragment rewards and chest-bar figures, keyed by the level's levelIndex (row 0 is
// the tutorial's grant).

#include "core/config/BaseContent.h"
#include "core/config/ContentTools.h"

class LevelCarDebrisContent : public BaseContent
{
public:
    std::vector<CarDebrisInt> carDebrisInts;
    int CarDebrisLevel = 0; // points a win adds to the chest bar
    int OpenChestNum = 0;   // chest-treasure row opened when the bar fills
    int ShowRewardId = 0;   // chest-treasure row whose car card the chest screen shows
    int ResidueDegree = 0;
    int TotalDegree = 0;

    void FormatTxtData(const std::vector<std::string>& rowData) override;
};
