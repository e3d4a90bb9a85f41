/*
 * Turns a row into eight plain lists and, when the row goes on past cell 8, eight parallel lists
 * of level records. FormatTxtData reads the key first, then the plain lists, then the level cells
 * through the public Format functions, which share one template. The two forms are compared last,
 * once both are filled. A ConfigError can leave the object partly filled, so a row that threw must
 * be dropped.
 */
#include "core/config/CarPropertyContent.h"

#include "core/config/ConfigError.h"
#include "core/config/ContentTools.h"

namespace {

// Splits on '~' and then on '|': "1|150~2|156" gives the records {0, 1, 150} and {1, 2, 156}.
// Levels are taken as written; their order is checked later, in CheckAgrees.
template <class T> std::vector<T> ParseLevels(std::string_view text)
{
    std::vector<T> levels;
    for (const auto& pair : ContentTools::FormatStringToStringArrayBySymbol('~', text)) {
        auto numbers = ContentTools::FormatStringToStringArray(pair);
        // An empty cell still splits into one empty pair, which has one part, so it ends here and
        // not as an empty list.
        if (numbers.size() != 2)
            throw ConfigError("not a pair of level and figure: '" + pair + "'");
        T level;
        // Taken before the push, so the first record gets 0.
        level.IndexCode = int(levels.size());
        level.CarLevel = ContentTools::ParseInt(numbers[0]);
        // Picks the parser at compile time from the record's value type, so a price such as "1.5"
        // is refused while a float record takes it.
        if constexpr (std::is_same_v<decltype(level.value), float>)
            level.value = ContentTools::ParseFloat(numbers[1]);
        else
            level.value = ContentTools::ParseInt(numbers[1]);
        levels.push_back(level);
    }
    return levels;
}

// The level-by-level figures say the same as the list: level i + 1 at position i, the same figure.
template <class T, class V> void CheckAgrees(const std::vector<T>& levels, const std::vector<V>& list, std::size_t cell)
{
    const std::string where = "cell " + std::to_string(cell) + ": ";
    // Must come before the loop, which uses one index for both vectors.
    if (levels.size() != list.size())
        throw ConfigError(where + std::to_string(levels.size()) + " levels for " + std::to_string(list.size()) +
                          " figures in its list");
    // Exact comparison works for floats because both sides went through ParseFloat: "150" and
    // "150.0" give the same value. A cell that starts at level 2 fails at i = 0, where level 1 is
    // expected.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].CarLevel != int(i) + 1 || levels[i].value != list[i])
            throw ConfigError(where + "level " + std::to_string(i + 1) + " disagrees with its list");
}

} // namespace

std::vector<CarHighSpeedNumInt> CarPropertyContent::FormatCarHighSpeedNumInts(std::string_view text)
{
    return ParseLevels<CarHighSpeedNumInt>(text);
}

std::vector<CarHighSpeedPriceInt> CarPropertyContent::FormatCarHighSpeedPriceInts(std::string_view text)
{
    return ParseLevels<CarHighSpeedPriceInt>(text);
}

std::vector<CarAccelerationNumInt> CarPropertyContent::FormatCarAccelerationNumInts(std::string_view text)
{
    return ParseLevels<CarAccelerationNumInt>(text);
}

std::vector<CarAccelerationNumPrice> CarPropertyContent::FormatCarAccelerationNumPrices(std::string_view text)
{
    return ParseLevels<CarAccelerationNumPrice>(text);
}

std::vector<CarNitrogenNumInt> CarPropertyContent::FormatCarNitrogenNumInts(std::string_view text)
{
    return ParseLevels<CarNitrogenNumInt>(text);
}

std::vector<CarNitrogenNumPrice> CarPropertyContent::FormatCarNitrogenNumPrices(std::string_view text)
{
    return ParseLevels<CarNitrogenNumPrice>(text);
}

std::vector<CarShelidNumInt> CarPropertyContent::FormatCarShelidNumInts(std::string_view text)
{
    return ParseLevels<CarShelidNumInt>(text);
}

std::vector<CarShelidPriceInt> CarPropertyContent::FormatCarShelidPriceInts(std::string_view text)
{
    return ParseLevels<CarShelidPriceInt>(text);
}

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
    // A row of exactly nine cells ends here, since a shorter one has already thrown. Ten to
    // sixteen cells go on and throw at the first missing one: with 12 cells, at cell 12.
    if (rowData.size() <= LIST_CELLS)
        return;
    carHighSpeedNumLevels = FormatCarHighSpeedNumInts(Cell(rowData, 9));
    carHighSpeedPriceLevels = FormatCarHighSpeedPriceInts(Cell(rowData, 10));
    carAccelerationNumLevels = FormatCarAccelerationNumInts(Cell(rowData, 11));
    carAccelerationPriceLevels = FormatCarAccelerationNumPrices(Cell(rowData, 12));
    carNitrogenNumLevels = FormatCarNitrogenNumInts(Cell(rowData, 13));
    carNitrogenPriceLevels = FormatCarNitrogenNumPrices(Cell(rowData, 14));
    carShelidNumLevels = FormatCarShelidNumInts(Cell(rowData, 15));
    carShelidPriceLevels = FormatCarShelidPriceInts(Cell(rowData, 16));
    // The last argument serves the messages alone; it must name the cell the levels came from.
    CheckAgrees(carHighSpeedNumLevels, carHighSpeedNumInts, 9);
    CheckAgrees(carHighSpeedPriceLevels, carHighSpeedPriceInts, 10);
    CheckAgrees(carAccelerationNumLevels, carAccelerationNumInts, 11);
    CheckAgrees(carAccelerationPriceLevels, carAccelerationNumPrices, 12);
    CheckAgrees(carNitrogenNumLevels, carNitrogenNumInts, 13);
    CheckAgrees(carNitrogenPriceLevels, carNitrogenNumPrices, 14);
    CheckAgrees(carShelidNumLevels, carShelidNumInts, 15);
    CheckAgrees(carShelidPriceLevels, carShelidPriceInts, 16);
}
