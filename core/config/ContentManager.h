#pragma once
// The table store: loads the fragment-reward, chest, car-property and effect tables on first use and
// keeps their rows by id. A malformed row is reported with its table and line and skipped; the
// store then says it is incomplete instead of pretending otherwise.

#include "core/config/CarPropertyContent.h"
#include "core/config/ChestTreasureContent.h"
#include "core/config/ConfigError.h"
#include "core/config/CsvFileReader.h"
#include "core/config/FXContent.h"
#include "core/config/LevelCarDebrisContent.h"
#include "engine/core/TypeName.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ContentManager
{
public:
    static constexpr const char* LEVEL_CAR_DEBRIS_PATH = "ConfigTable/LevelCarDebris";
    static constexpr const char* CHEST_TREASURE_PATH = "ConfigTable/ChestTreasure";
    static constexpr const char* CAR_PROPERTY_PATH = "ConfigTable/CarProperty";
    static constexpr const char* FX_PATH = "ConfigTable/FX";

    static ContentManager* Instance();
    void Build() {}

    const std::map<int, LevelCarDebrisContent>& DicCarDbrisContents() const { return _carDebris; }
    const std::map<int, ChestTreasureContent>& DicChestTreasureContents() const { return _chestTreasure; }
    const std::map<int, CarPropertyContent>& DicCarPropertyContents() const { return _carProperty; }
    const std::map<int, FXContent>& DicFXContents() const { return _fx; }

    bool IsComplete() const { return _loadErrors.empty(); }
    const std::vector<std::string>& LoadErrors() const { return _loadErrors; }

    // Rows of the table at `path` by id; each fault is appended to `errors` as "path:line: ...".
    template <class T>
    static std::map<int, T> ReadDateTableToDic(const std::string& path, std::vector<std::string>& errors);
    template <class T> static std::map<int, T> LoadData(const std::string& path, std::vector<std::string>& errors)
    {
        return ReadDateTableToDic<T>(path, errors);
    }
    // The same rows in table order; a repeated id is kept in place and reported.
    template <class T>
    static std::vector<T> ReadDateTableToList(const std::string& path, std::vector<std::string>& errors);
    template <class T> static std::vector<T> DataToList(const std::map<int, T>& dictionary);
    // Rows of already-loaded text, for the loader and for tests.
    template <class T>
    static std::map<int, T> ParseTable(const std::string& path, std::string_view text,
                                       std::vector<std::string>& errors);

    template <class T> static const T& FindContent(int id, const std::map<int, T>& dictionary);

    // Loads a text resource; a ConfigError when it cannot be read.
    static std::string LoadTableText(const std::string& path);

    static void ClearToNull() { _instance.reset(); }

private:
    ContentManager();

    static inline std::unique_ptr<ContentManager> _instance;
    static inline std::mutex _lock;

    std::map<int, LevelCarDebrisContent> _carDebris;
    std::map<int, ChestTreasureContent> _chestTreasure;
    std::map<int, CarPropertyContent> _carProperty;
    std::map<int, FXContent> _fx;
    std::vector<std::string> _loadErrors;
};

template <class T>
std::map<int, T> ContentManager::ParseTable(const std::string& path, std::string_view text,
                                            std::vector<std::string>& errors)
{
    std::map<int, T> rows;
    Ostrel::DataTable table = Ostrel::CsvFileReader::ReadAll(text, 1);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const std::string where = path + ":" + std::to_string(table.rowLines[i]) + ": ";
        try {
            T row;
            row.FormatTxtData(table.rows[i]);
            if (!rows.emplace(row.Id, std::move(row)).second)
                errors.push_back(where + "repeated id " + std::to_string(row.Id));
        } catch (const ConfigError& e) {
            errors.push_back(where + e.what());
        }
    }
    return rows;
}

template <class T>
std::map<int, T> ContentManager::ReadDateTableToDic(const std::string& path, std::vector<std::string>& errors)
{
    try {
        return ParseTable<T>(path, LoadTableText(path), errors);
    } catch (const ConfigError& e) {
        errors.push_back(e.what());
        return {};
    }
}

template <class T>
std::vector<T> ContentManager::ReadDateTableToList(const std::string& path, std::vector<std::string>& errors)
{
    std::vector<T> rows;
    std::string text;
    try {
        text = LoadTableText(path);
    } catch (const ConfigError& e) {
        errors.push_back(e.what());
        return rows;
    }
    Ostrel::DataTable table = Ostrel::CsvFileReader::ReadAll(text, 1);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const std::string where = path + ":" + std::to_string(table.rowLines[i]) + ": ";
        try {
            T row;
            row.FormatTxtData(table.rows[i]);
            for (const T& earlier : rows)
                if (earlier.Id == row.Id)
                    errors.push_back(where + "repeated id " + std::to_string(row.Id));
            rows.push_back(std::move(row));
        } catch (const ConfigError& e) {
            errors.push_back(where + e.what());
        }
    }
    return rows;
}

template <class T> std::vector<T> ContentManager::DataToList(const std::map<int, T>& dictionary)
{
    std::vector<T> rows;
    rows.reserve(dictionary.size());
    for (const auto& entry : dictionary)
        rows.push_back(entry.second);
    return rows;
}

template <class T> const T& ContentManager::FindContent(int id, const std::map<int, T>& dictionary)
{
    auto it = dictionary.find(id);
    if (it == dictionary.end())
        throw ConfigError(engine::TypeName<T>() + "不存在id:" + std::to_string(id) + "的数据条目！");
    return it->second;
}

// Typed lookups of the store's rows; each throws a ConfigError for a missing id.
class ContentHelp
{
public:
    static const LevelCarDebrisContent& FindLevelCarDebrisContent(int levelid);
    static const ChestTreasureContent& FindChestTreasureContent(int index);
    static const CarPropertyContent& FindCarPropertyContent(int carId);
};
