#pragma once
// A UI sound of the audio manager's bank by its member (advance, rollBack, gameStartEngine ...),
// played without cross-fade; nothing while the bank is absent.

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"

namespace screens {

inline void PlayUiVoice(AudioClipRef UIAudio::*clip)
{
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio) {
        UIAudio& bank = *audio->uiAudio;
        bank.PlayUIVoice(bank.*clip);
    }
}

} // namespace screens
