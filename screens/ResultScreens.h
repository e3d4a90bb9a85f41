#pragma once
// What the result screens share: their language texts, the UI voices of their buttons, numbers in
// the text form the analytics labels use, and the level label.

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"
#include "services/StatManager.h"

#include <charconv>
#include <string>
#include <vector>

namespace results {

inline std::string Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

inline std::string TextFormat(int id, const std::string& value)
{
    return LanguageManager::Instance()->GetValueToFormat(id, std::vector<std::string>{value});
}

// Plays one of the UI bank's clips, when the audio service is up.
template <class Pick> void PlayVoice(Pick pick)
{
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(pick(*audio->uiAudio));
}

// The shortest decimal text that reads back as the same float ("1234", "12.5").
inline std::string FloatText(float value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The chapter shown and the chosen level's number, two digits each.
inline std::string ChosenLevelLabel()
{
    return StatManager::LevelLabel(GameManagerEX::Instance()->CurLevelChapter(),
                                   LevelPassData::Instance()->curLevel().levelId);
}

} // namespace results
