#pragma once
// Upgrade values and prices of one car. Entry i of a value list is the property's value at
// level i + 1; entry i of a price list is the price of raising it from level i to i + 1. The same
// figures may also be given level by level ("1|150~2|156"), read into the per-level records; when
// given they must agree with the lists.

#include "core/config/BaseContent.h"

#include <string_view>

// One level of one property list: its position in the cell, the level and the figure there.
template <class V> struct CarPropertyLevel
{
    int IndexCode = 0;
    int CarLevel = 0;
    V value{};

    bool operator==(const CarPropertyLevel&) const = default;
};
struct CarHighSpeedNumInt : CarPropertyLevel<float>
{};
struct CarHighSpeedPriceInt : CarPropertyLevel<int>
{};
struct CarAccelerationNumInt : CarPropertyLevel<float>
{};
struct CarAccelerationNumPrice : CarPropertyLevel<int>
{};
struct CarNitrogenNumInt : CarPropertyLevel<float>
{};
struct CarNitrogenNumPrice : CarPropertyLevel<int>
{};
struct CarShelidNumInt : CarPropertyLevel<float>
{};
struct CarShelidPriceInt : CarPropertyLevel<int>
{};

class CarPropertyContent : public BaseContent
{
public:
    // Cells 1 to 8.
    std::vector<float> carHighSpeedNumInts;
    std::vector<int> carHighSpeedPriceInts;
    std::vector<float> carAccelerationNumInts;
    std::vector<int> carAccelerationNumPrices;
    std::vector<float> carNitrogenNumInts;
    std::vector<int> carNitrogenNumPrices;
    std::vector<float> carShelidNumInts;
    std::vector<int> carShelidPriceInts;
    // Cells 9 to 16, in the same order; empty when the row stops at cell 8.
    std::vector<CarHighSpeedNumInt> carHighSpeedNumLevels;
    std::vector<CarHighSpeedPriceInt> carHighSpeedPriceLevels;
    std::vector<CarAccelerationNumInt> carAccelerationNumLevels;
    std::vector<CarAccelerationNumPrice> carAccelerationPriceLevels;
    std::vector<CarNitrogenNumInt> carNitrogenNumLevels;
    std::vector<CarNitrogenNumPrice> carNitrogenPriceLevels;
    std::vector<CarShelidNumInt> carShelidNumLevels;
    std::vector<CarShelidPriceInt> carShelidPriceLevels;

    void FormatTxtData(const std::vector<std::string>& rowData) override;

    // Pairs of level and figure; a ConfigError for a pair that is not two numbers.
    static std::vector<CarHighSpeedNumInt> FormatCarHighSpeedNumInts(std::string_view text);
    static std::vector<CarHighSpeedPriceInt> FormatCarHighSpeedPriceInts(std::string_view text);
    static std::vector<CarAccelerationNumInt> FormatCarAccelerationNumInts(std::string_view text);
    static std::vector<CarAccelerationNumPrice> FormatCarAccelerationNumPrices(std::string_view text);
    static std::vector<CarNitrogenNumInt> FormatCarNitrogenNumInts(std::string_view text);
    static std::vector<CarNitrogenNumPrice> FormatCarNitrogenNumPrices(std::string_view text);
    static std::vector<CarShelidNumInt> FormatCarShelidNumInts(std::string_view text);
    static std::vector<CarShelidPriceInt> FormatCarShelidPriceInts(std::string_view text);

    static constexpr std::size_t LIST_CELLS = 9;
    static constexpr std::size_t LEVEL_CELLS = 17;
};
