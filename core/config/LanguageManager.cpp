/*
 * Loads one language's column of the text table into a map and answers lookups by key from it.
 * Creation and a language change both take the same path: the language is read back from the
 * store, then its column is parsed row by row into a new map, with faults gathered in a list and
 * logged. An unknown key gives a fixed marker text instead of an error. ClearToNull drops the
 * object, and the next Instance call loads everything again.
 */
#include "core/config/LanguageManager.h"

#include "core/config/ConfigError.h"
#include "core/config/ContentManager.h"
#include "core/config/ContentTools.h"
#include "core/config/CsvFileReader.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/runtime/Runtime.h"

static engine::StaticReset s_reset([] { LanguageManager::ClearToNull(); });

LanguageManager* LanguageManager::Instance()
{
    if (_instance)
        return _instance.get();
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance)
        _instance.reset(new LanguageManager());
    return _instance.get();
}

void LanguageManager::ClearToNull()
{
    _instance.reset();
}

LanguageManager::LanguageManager()
{
    Init();
}

void LanguageManager::Init()
{
    _curLanguageType = StoredLanguage();
    LoadLanguageData(_curLanguageType);
}

void LanguageManager::LanugageDependentSystem()
{
    const std::string& system = engine::Runtime::Current().application().systemLanguage;
    const bool chinese = system == "Chinese" || system == "ChineseSimplified" || system == "ChineseTraditional";
    // Goes through the normal change, so the device's language overwrites the stored choice. A
    // system name outside the three above, an empty one included, means English.
    ChangeLanguageType(chinese ? LanguageType::Chinese : LanguageType::English);
}

// A stored value outside the known languages falls back to English instead of failing every start.
LanguageType LanguageManager::StoredLanguage()
{
    int stored = engine::Runtime::Current().store().GetInt(PLAYER_PREFS_NAME, int(LanguageType::English));
    if (stored != int(LanguageType::Chinese) && stored != int(LanguageType::English)) {
        engine::Log::Warning("LanguageType " + std::to_string(stored) + " is unknown; using English");
        return LanguageType::English;
    }
    return LanguageType(stored);
}

std::string LanguageManager::GetValue(int key) const
{
    auto it = _contents.find(key);
    return it == _contents.end() ? MISSING_TEXT : it->second.Value;
}

std::string LanguageManager::GetValueToFormat(int key, const std::vector<std::string>& contents) const
{
    auto it = _contents.find(key);
    return it == _contents.end() ? MISSING_TEXT : FormatReplace(it->second.Value, "%s", contents);
}

void LanguageManager::ChangeLanguageType(LanguageType targetType)
{
    const LanguageType before = _curLanguageType;
    auto& store = engine::Runtime::Current().store();
    store.SetInt(PLAYER_PREFS_NAME, int(targetType));
    store.Save();
    _curLanguageType = StoredLanguage();
    LoadLanguageData(_curLanguageType);
    // Raised last, when the new texts are in place, so a listener that calls GetValue gets the new
    // language. Choosing the current language again still reloads the table but raises nothing.
    if (targetType != before)
        OnLanguageTypeChange.Raise();
}

void LanguageManager::LoadLanguageData(LanguageType languageType)
{
    // Emptied first, so a table that fails with a ConfigError leaves lookups answering
    // MISSING_TEXT rather than text of the previous language.
    _contents.clear();
    _loadErrors.clear();
    try {
        _contents = ParseLanguageTable(ContentManager::LoadTableText(LANGUAGE_PATH), languageType, _loadErrors);
    } catch (const ConfigError& e) {
        _loadErrors.push_back(e.what());
    }
    for (const auto& error : _loadErrors)
        engine::Log::Error(error);
}

static std::string ExpandLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A table cell holds a line break as the two characters backslash and n. Other
        // backslashes, one at the very end included, are kept as they are.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<int, LanguageContent> LanguageManager::ParseLanguageTable(std::string_view text, LanguageType languageType,
                                                                   std::vector<std::string>& errors)
{
    std::map<int, LanguageContent> contents;
    // Chinese is 1 and English 2, so with ROW_OFFSET 2 the text is in cell 3 or 4, counted from 0;
    // an English row needs at least five cells.
    const std::size_t column = std::size_t(int(languageType) + ROW_OFFSET);
    Ostrel::DataTable table = Ostrel::CsvFileReader::ReadAll(text, 1);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto& row = table.rows[i];
        const std::string where = std::string(LANGUAGE_PATH) + ":" + std::to_string(table.rowLines[i]) + ": ";
        // Caught per row, so a short row or a bad key costs only that row and the rest still load.
        try {
            if (row.size() <= column)
                throw ConfigError("row has " + std::to_string(row.size()) + " cells, the text is in cell " +
                                  std::to_string(column));
            LanguageContent content{ContentTools::ParseInt(row[0]), ExpandLineBreaks(row[column])};
            // The first row with a key wins; a later one is reported and dropped.
            if (!contents.emplace(content.Key, content).second)
                errors.push_back(where + "repeated key " + std::to_string(content.Key));
        } catch (const ConfigError& e) {
            errors.push_back(where + e.what());
        }
    }
    return contents;
}

std::string LanguageManager::FormatReplace(std::string text, std::string_view match,
                                           const std::vector<std::string>& replacements)
{
    // An empty match is found at every position, so the loop would insert the replacements instead
    // of substituting them.
    if (match.empty())
        return text;
    std::size_t next = 0;
    // Ends at whichever runs out first: placeholders without a replacement stay in the text, and
    // surplus replacements are ignored.
    for (std::size_t at = text.find(match); at != std::string::npos && next < replacements.size();
         at = text.find(match, at)) {
        text.replace(at, match.size(), replacements[next]);
        // Moves past the inserted text: "%s of %s" with "%s" and "9" gives "%s of 9".
        at += replacements[next].size();
        ++next;
    }
    return text;
}
