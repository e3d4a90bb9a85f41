#pragma once
// What the result screens share: their language texts, the UI voices of their buttons, numbers in
// the text form the analytics labels use, the level label and the loading of their reward cards.

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"
#include "services/StatManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <charconv>
#include <functional>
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

// Makes the card template `address` under `parent` for `screen`. A card that arrives once
// `stillShowing` is false (the screen hid or was shown again) is destroyed; the others are kept in
// `cards` and handed to `next`.
inline void LoadCard(const char* screen, const char* address, engine::Transform* parent,
                     std::function<bool()> stillShowing, std::vector<engine::Ref<engine::SceneObject>>& cards,
                     std::function<void(engine::SceneObject&)> next)
{
    engine::Assets::InstantiateAsync(address, parent,
                                     [screen, address, stillShowing = std::move(stillShowing), &cards,
                                      next = std::move(next)](engine::SceneObject* card) {
                                         if (!card) {
                                             engine::Log::Error(std::string(screen) + ": the card '" + address +
                                                                "' could not be made");
                                             return;
                                         }
                                         if (!stillShowing()) {
                                             engine::Destroy(card);
                                             return;
                                         }
                                         cards.push_back(card);
                                         next(*card);
                                     });
}

} // namespace results
