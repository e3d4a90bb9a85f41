#pragma once
// Localised text by integer key from the language table, one column per language; fills "%s"
// placeholders, keeps the chosen language in the store and tells the screens when it changes.

#include "engine/core/Event.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class LanguageType
{
    Chinese = 1,
    English = 2
};

struct LanguageContent
{
    int Key = 0;
    std::string Value;
};

class LanguageManager
{
public:
    static constexpr const char* PLAYER_PREFS_NAME = "LanguageType";
    static constexpr const char* LANGUAGE_PATH = "ConfigTable/Language";
    static constexpr int ROW_OFFSET = 2;
    static constexpr const char* MISSING_TEXT = "####none###";

    static LanguageManager* Instance();
    static void ClearToNull();

    std::string GetValue(int key) const;
    std::string GetValueToFormat(int key, const std::vector<std::string>& contents) const;
    void ChangeLanguageType(LanguageType targetType);
    LanguageType CurLanguageType() const { return _curLanguageType; }
    void LoadLanguageData(LanguageType languageType);
    // The creation steps again: the stored language is read back and its column loaded.
    void Init();
    // Chinese when the device's language is a Chinese one (plain, simplified or traditional),
    // English otherwise.
    void LanugageDependentSystem();

    // Replaces each `match` in order by the next replacement; never rescans inserted text.
    static std::string FormatReplace(std::string text, std::string_view match,
                                     const std::vector<std::string>& replacements);
    // The language table's rows for one language; faults go to `errors` as "path:line: ...".
    static std::map<int, LanguageContent> ParseLanguageTable(std::string_view text, LanguageType languageType,
                                                             std::vector<std::string>& errors);

    engine::Event<> OnLanguageTypeChange;

    const std::vector<std::string>& LoadErrors() const { return _loadErrors; }

private:
    LanguageManager();
    static LanguageType StoredLanguage();

    static inline std::unique_ptr<LanguageManager> _instance;
    static inline std::mutex _lock;

    std::map<int, LanguageContent> _contents;
    LanguageType _curLanguageType = LanguageType::English;
    std::vector<std::string> _loadErrors;
};
