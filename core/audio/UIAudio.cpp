/*
 * Plays interface and collision sounds from clip references by passing them to
 * AudioUtility::CreateSFX at the bank's own position. An immediate call returns the source, or
 * null if nothing was played; the delayed one returns nothing and goes through the immediate one
 * when its time is up. Fields binds the clip references to their designer-data keys.
 */
#include "core/audio/UIAudio.h"

#include "core/audio/AudioUtility.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(UIAudio);

engine::AudioSource* UIAudio::PlayUIVoice(const AudioClipRef& audioClip, bool cross)
{
    if (audioClip.empty())
        return nullptr;
    // A spatial blend of 0 makes the sound flat, so the position does not affect how loud it is
    // heard.
    return AudioUtility::CreateSFX(audioClip, transform().position(), AudioGroups::UI, 0.0f, 1.0f, cross);
}

// Reached only with all three arguments. A call with a clip and a number picks the overload above,
// where the number converts to `cross` and any nonzero delay becomes true.
void UIAudio::PlayUIVoice(const AudioClipRef& audioClip, float time, bool cross)
{
    // The tween serves as a timer: `_timeCount` is moved towards 1 merely to have something to
    // animate, and the sound depends on the completion alone.
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, time)
        .SetTarget(*this)
        .OnComplete([this, audioClip, cross] {
            if (!audioClip.empty())
                PlayUIVoice(audioClip, cross);
        });
}

engine::AudioSource* UIAudio::PlayCollisionVoice(const AudioClipRef& audioClip, bool cross)
{
    if (audioClip.empty())
        return nullptr;
    // Differs from the interface voice in its mixer group alone, so collisions can be mixed apart
    // while staying just as flat.
    return AudioUtility::CreateSFX(audioClip, transform().position(), AudioGroups::Collision, 0.0f, 1.0f, cross);
}

void UIAudio::Fields(engine::Archive& a)
{
    // The keys repeat the member names letter for letter, including the mix of "voice_" and
    // "Voice_". Designer data is matched by these strings, so renaming a member must leave its key
    // alone unless the data changes with it.
    a("pageTurning", pageTurning);
    a("prize", prize);
    a("rollBack", rollBack);
    a("advance", advance);
    a("Lost", Lost);
    a("Win", Win);
    a("GetCoins", GetCoins);
    a("progressBarAdd", progressBarAdd);
    a("treasureChestDrop", treasureChestDrop);
    a("treasureChestOpen", treasureChestOpen);
    a("carPropertyUp", carPropertyUp);
    a("gameStartEngine", gameStartEngine);
    // The one entry that holds a list of clips; the caller picks an element and passes that to
    // PlayUIVoice.
    a("voice_NOS", voice_NOS);
    a("voice_Teaching_Hi", voice_Teaching_Hi);
    a("voice_Teaching_Welcome", voice_Teaching_Welcome);
    a("Voice_Teaching_Ready", Voice_Teaching_Ready);
    a("voice_Teaching_Left", voice_Teaching_Left);
    a("voice_Teaching_Right", voice_Teaching_Right);
    a("voice_Teaching_UP", voice_Teaching_UP);
    a("Voice_Teaching_Praise_1", Voice_Teaching_Praise_1);
    a("Voice_Teaching_Praise_2", Voice_Teaching_Praise_2);
    a("Voice_Teaching_Praise_3", Voice_Teaching_Praise_3);
    a("Voice_Teaching_GO", Voice_Teaching_GO);
    a("voice_LoginGame_1", voice_LoginGame_1);
    a("voice_GetNewCar", voice_GetNewCar);
    a("voice_RisingStar", voice_RisingStar);
    a("voice_RoadRace_1", voice_RoadRace_1);
    a("voice_RoadRace_2", voice_RoadRace_2);
    a("Voice_CheckPoint_1", Voice_CheckPoint_1);
    a("Voice_CheckPoint_2", Voice_CheckPoint_2);
    a("Voice_TimeOut", Voice_TimeOut);
    a("Voice_GameOn", Voice_GameOn);
    a("Voice_UnlockingChapter", Voice_UnlockingChapter);
    a("Voice_GetEnvelope", Voice_GetEnvelope);
    a("Voice_Settle_1", Voice_Settle_1);
    a("Voice_Settle_2", Voice_Settle_2);
    a("Voice_Resurrect", Voice_Resurrect);
    a("Voice_Ambulance", Voice_Ambulance);
    a("Voice_GraphicGuide_Overtake", Voice_GraphicGuide_Overtake);
    a("Voice_GraphicGuide_Jump", Voice_GraphicGuide_Jump);
    a("Voice_GraphicGuide_Nos", Voice_GraphicGuide_Nos);
    a("Voice_GraphicGuide_Tips", Voice_GraphicGuide_Tips);
    a("Voice_GraphicGuide_Ambulance", Voice_GraphicGuide_Ambulance);
    a("Voice_GraphicGuide_GoldCoins", Voice_GraphicGuide_GoldCoins);
    a("Voice_GraphicGuide_TrialRace", Voice_GraphicGuide_TrialRace);
    a("Voice_GraphicGuide_PointRace", Voice_GraphicGuide_PointRace);
    a("Voice_GraphicGuide_OvertakeRace", Voice_GraphicGuide_OvertakeRace);
    a("Voice_GraphicGuide_RoadRace", Voice_GraphicGuide_RoadRace);
    a("Voice_GraphicGuide_CheckPointRace", Voice_GraphicGuide_CheckPointRace);
    a("Voice_GraphicGuide_SpeedRace", Voice_GraphicGuide_SpeedRace);
}
