#pragma once
// Upgrade values and prices of one car. Entry i of a value list is the property's value at
// level i + 1; entry i of a price list is the price of raising it from level i to i + 1.

#include "core/config/BaseContent.h"

class CarPropertyContent : public BaseContent
{
public:
    std::vector<float> carHighSpeedNumInts;
    std::vector<int> carHighSpeedPriceInts;
    std::vector<float> carAccelerationNumInts;
    std::vector<int> carAccelerationNumPrices;
    std::vector<float> carNitrogenNumInts;
    std::vector<int> carNitrogenNumPrices;
    std::vector<float> carShelidNumInts;
    std::vector<int> carShelidPriceInts;

    void FormatTxtData(const std::vector<std::string>& rowData) override;
};
