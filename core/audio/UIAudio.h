#pragma once
// The bank of interface sounds and voices, held by the audio manager: button and page sounds, the
// race result stings, reward and upgrade sounds, the nitro voices and the tutorial and guide voices.
// Screens play them as flat one-shots in the group UI.

#include "core/config/AudioConfig.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AudioSource;
}

class UIAudio : public engine::Component
{
public:
    AudioClipRef pageTurning;
    AudioClipRef prize;
    AudioClipRef rollBack;
    AudioClipRef advance;
    AudioClipRef Lost;
    AudioClipRef Win;
    AudioClipRef GetCoins;
    AudioClipRef progressBarAdd;
    AudioClipRef treasureChestDrop;
    AudioClipRef treasureChestOpen;
    AudioClipRef carPropertyUp;
    AudioClipRef gameStartEngine;
    std::vector<AudioClipRef> voice_NOS;
    AudioClipRef voice_Teaching_Hi;
    AudioClipRef voice_Teaching_Welcome;
    AudioClipRef Voice_Teaching_Ready;
    AudioClipRef voice_Teaching_Left;
    AudioClipRef voice_Teaching_Right;
    AudioClipRef voice_Teaching_UP;
    AudioClipRef Voice_Teaching_Praise_1;
    AudioClipRef Voice_Teaching_Praise_2;
    AudioClipRef Voice_Teaching_Praise_3;
    AudioClipRef Voice_Teaching_GO;
    AudioClipRef voice_LoginGame_1;
    AudioClipRef voice_GetNewCar;
    AudioClipRef voice_RisingStar;
    AudioClipRef voice_RoadRace_1;
    AudioClipRef voice_RoadRace_2;
    AudioClipRef Voice_CheckPoint_1;
    AudioClipRef Voice_CheckPoint_2;
    AudioClipRef Voice_TimeOut;
    AudioClipRef Voice_GameOn;
    AudioClipRef Voice_UnlockingChapter;
    AudioClipRef Voice_GetEnvelope;
    AudioClipRef Voice_Settle_1;
    AudioClipRef Voice_Settle_2;
    AudioClipRef Voice_Resurrect;
    AudioClipRef Voice_Ambulance;
    AudioClipRef Voice_GraphicGuide_Overtake;
    AudioClipRef Voice_GraphicGuide_Jump;
    AudioClipRef Voice_GraphicGuide_Nos;
    AudioClipRef Voice_GraphicGuide_Tips;
    AudioClipRef Voice_GraphicGuide_Ambulance;
    AudioClipRef Voice_GraphicGuide_GoldCoins;
    AudioClipRef Voice_GraphicGuide_TrialRace;
    AudioClipRef Voice_GraphicGuide_PointRace;
    AudioClipRef Voice_GraphicGuide_OvertakeRace;
    AudioClipRef Voice_GraphicGuide_RoadRace;
    AudioClipRef Voice_GraphicGuide_CheckPointRace;
    AudioClipRef Voice_GraphicGuide_SpeedRace;

    // A flat one-shot at the bank's position in the group UI; null when the clip is missing or sound
    // effects are off. `cross` keeps the object until its scene unloads.
    engine::AudioSource* PlayUIVoice(const AudioClipRef& audioClip, bool cross = false);
    // The same after `time` seconds of game time.
    void PlayUIVoice(const AudioClipRef& audioClip, float time, bool cross);
    // As PlayUIVoice, in the group Collision.
    engine::AudioSource* PlayCollisionVoice(const AudioClipRef& audioClip, bool cross = false);

    void Fields(engine::Archive& a) override;

private:
    float _timeCount = 0.0f;
};
