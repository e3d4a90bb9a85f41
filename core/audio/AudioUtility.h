#pragma once
// What the game calls to make sound: the music with its dip and ducking, the ambient loop of a race,
// one-shot sounds on short-lived objects routed to the mixer groups, the exposed mixer parameters,
// and the music and effects switches kept in the store. Every call finds the live audio manager
// anew; without one, calls that need it do nothing.
//
// Fades run on unscaled time, as sound does, so a frozen game (pause, continue offer) still ducks
// and dips; a call that sets a source's volume cuts that source's running fade.

#include "core/audio/AudioGroups.h"
#include "core/config/AudioConfig.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class AudioMixerGroup;
class AudioSource;
class Object;
} // namespace engine

class AudioManager;
class Level;

class AudioUtility
{
public:
    static constexpr const char* MASTER_VOLUME = "MasterVolume";
    static constexpr const char* OTHER_CAR = "OtherCar";
    static constexpr float OTHER_CAR_ON = 1.0f;
    static constexpr float OTHER_CAR_OFF = 0.01f;

    // The clip at the reference's address; null for an empty reference or a clip that failed to load
    // (which the asset layer reports).
    static std::shared_ptr<engine::AudioClip> LoadClip(const AudioClipRef& ref);

    // A one-shot sound on an object "SFX_" + the clip's name at `position` in the active scene, routed
    // to the group. Unless `crossScene`, the object is put away once the sound has ended, for a later
    // one-shot to take (OneShotSound); otherwise it stays until its scene unloads. Null when sound
    // effects are off or there is no clip.
    static engine::AudioSource* CreateSFX(const AudioClipRef& clip, engine::Vector3 position, AudioGroups audioGroup,
                                          float spatialBlend, float rolloffDistanceMin, bool crossScene);
    // The first mixer group whose path ends with the group's name; null, with a warning, without one.
    static std::shared_ptr<engine::AudioMixerGroup> GetAudioGroup(AudioGroups group);
    // Sets the exposed mixer parameter named `mixer` (used with "OtherCar").
    static void SetAuidoMixerPitch(const std::string& mixer, float value);
    // "MasterVolume" as 20 log10(value) decibels; values of 0 or less count as 0.001.
    static void SetMasterVolume(float value);
    // 10^(decibels / 20) of "MasterVolume"; 1 when the mixer has no such parameter.
    static float GetMasterVolume();

    // The race music of the level: the boss track on a boss level, else the environment's track.
    static void PlayLevelMusic(const Level& level, float fadeTime);
    // Loops the clip on the music source; it sounds only while music is on.
    static void PlayMusic(const AudioClipRef& music, float fadeTime);
    // While the music plays: its volume to `targetVal` over half of `duration`, then back to 1.
    static void FadeMusic(float targetVal, float duration);
    // The race's ambient loop, and the other cars heard again, while music is on.
    static void PlayEnviormentMusic();
    static void StopMusic(float fadeTime);
    // Ducking under a pop-up (`isStop`) and its end: the music dips to the race's hitFadeTargetVal,
    // the engine and the other cars fall silent and the ambient loop fades out over `fadeTime`;
    // recovering brings all of them back at full volume.
    static void SpecialStopOrRecoverMusic(bool isStop, float fadeTime);
    // Stops the music and the ambient loop and takes their clips away (back to the garage).
    static void DestoryEnvironment();
    // Music and ambient loop at full volume and playing, the other cars heard.
    static void PalyMusic();
    static void Pause();
    static void UnPause();

    // The switches "EnableMusic" and "EnableSfx": on only when stored as 1, and on when absent.
    // Turning music on plays it and off stops it; both are stored without a flush.
    static bool enableMusic();
    static void SetEnableMusic(bool on);
    static bool enableSfx();
    static void SetEnableSfx(bool on);

    // The race in progress lends its sound asset (the race music, ambient loop and ducking volume are
    // read from it) for as long as `race` lives, and the player car its engine sound.
    static void SetRaceAudio(const engine::Object& race, std::shared_ptr<AudioConfig> config);
    static void SetPlayerEngineAudio(engine::AudioSource* engineAudio);

private:
    static AudioManager* Manager();
    static const AudioConfig* RaceAudio();
};
