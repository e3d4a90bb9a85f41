/*
 * Carries out the game's sound requests on the sources and mixer of whichever AudioManager is
 * usable at that moment. Music and ambient calls set a clip on the manager's two sources and
 * start, stop or fade them, while one-shot effects go through pooled OneShotSound objects. The
 * race lends its AudioConfig and engine source through setters, so level music and the ambient
 * loop find a clip only after SetRaceAudio has been called and while that race lives. The on/off
 * switches are read from the store at each use, not cached.
 */
#include "core/audio/AudioUtility.h"

#include "core/audio/AudioManager.h"
#include "core/audio/OneShotSound.h"
#include "core/config/LevelData.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/tween/AudioTweens.h"
#include "engine/tween/Sequence.h"

#include <charconv>
#include <cmath>

namespace {

const char* const ENABLE_MUSIC = "EnableMusic";
const char* const ENABLE_SFX = "EnableSfx";

// The manager found last; checked before every use.
engine::Ref<AudioManager> m_AudioManager;

// The sound asset of a race together with the lifetime of the race that lent it. The asset may
// still be held here after the race has gone, so read it through RaceAudio, which checks the
// lifetime first.
struct LentRaceAudio
{
    std::shared_ptr<AudioConfig> config;
    engine::Lifetime owner;
};
LentRaceAudio s_race;
engine::Ref<engine::AudioSource> s_engineAudio;

engine::StaticReset s_reset([] {
    m_AudioManager.reset();
    s_race = {};
    s_engineAudio.reset();
});

// A manager being replaced still exists until its destruction is carried out, so a non-null
// pointer is not enough: both the component and its object must be free of the destroy mark.
bool Usable(const AudioManager* m)
{
    return m && !m->IsMarkedForDestroy() && !m->gameObject().IsMarkedForDestroy();
}

// Returns the first usable manager in the scene's object order, or null when there is none.
AudioManager* Search(engine::Scene& scene)
{
    for (const auto& object : scene.Objects())
        if (object->IsAlive() && !object->IsMarkedForDestroy())
            for (AudioManager* m : object->GetComponents<AudioManager>())
                if (Usable(m))
                    return m;
    return nullptr;
}

// Writes the shortest text that reads back as the same float, so 0.5 gives "0.5" where
// std::to_string would give "0.500000". The latter serves only as the fallback if the buffer were
// too small.
std::string Text(float value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string ClipName(const engine::AudioSource& source)
{
    return source.clip ? source.clip->name() : std::string();
}

// Sets the volume at once, cutting any fade that is running on the source.
void SetVolumeNow(engine::AudioSource& source, float volume)
{
    engine::Tween::KillTarget(source);
    source.SetVolume(volume);
}

// A source without a clip is left as it is, which lets callers resume music or ambience without
// knowing whether any was ever set.
void PlayIfClip(engine::AudioSource& source)
{
    if (source.clip)
        source.Play();
}

} // namespace

// Looks in order of cost: the manager found last, then AudioManager::instance, then the active
// scene and finally the persistent one. The result is remembered even when it is null, in which
// case the next call searches again.
AudioManager* AudioUtility::Manager()
{
    if (Usable(m_AudioManager.get()))
        return m_AudioManager.get();
    m_AudioManager.reset();
    AudioManager* found = Usable(AudioManager::instance.get()) ? AudioManager::instance.get() : nullptr;
    if (!found) {
        auto& scenes = engine::Runtime::Current().scenes();
        found = Search(scenes.ActiveScene());
        if (!found)
            found = Search(scenes.PersistentScene());
    }
    m_AudioManager = found;
    return found;
}

const AudioConfig* AudioUtility::RaceAudio()
{
    // Once the race is gone its asset counts as absent, even though the shared pointer may still
    // keep it in memory.
    if (s_race.owner.expired())
        return nullptr;
    return s_race.config.get();
}

void AudioUtility::SetRaceAudio(const engine::Object& race, std::shared_ptr<AudioConfig> config)
{
    s_race = {std::move(config), race.GetLifetime()};
}

void AudioUtility::SetPlayerEngineAudio(engine::AudioSource* engineAudio)
{
    s_engineAudio = engineAudio;
}

engine::AudioSource* AudioUtility::CreateSFX(const AudioClipRef& clip, engine::Vector3 position, AudioGroups audioGroup,
                                             float spatialBlend, float rolloffDistanceMin, bool crossScene)
{
    if (!enableSfx())
        return nullptr;
    // Loaded before a one-shot is taken, so a missing clip neither creates an object nor uses up a
    // pooled one.
    std::shared_ptr<engine::AudioClip> sound = LoadClip(clip);
    if (!sound)
        return nullptr;
    OneShotSound* oneShot = OneShotSound::Take(position);
    oneShot->gameObject().name.assign("SFX_").append(sound->name());
    engine::AudioSource* source = &oneShot->source();
    source->clip = std::move(sound);
    source->spatialBlend = spatialBlend;
    source->minDistance = rolloffDistanceMin;
    // Routed before it starts, so that what is heard, and recorded, goes through the group.
    source->outputAudioMixerGroup = GetAudioGroup(audioGroup);
    source->Play();
    oneShot->putAwayWhenDone = !crossScene;
    return source;
}

std::shared_ptr<engine::AudioMixerGroup> AudioUtility::GetAudioGroup(AudioGroups group)
{
    const std::string_view name = engine::EnumName(group);
    // A missing manager, a missing mixer and an unmatched name all end in the same warning.
    // CreateSFX then plays with a null group instead of dropping the sound.
    AudioManager* manager = Manager();
    if (manager && manager->audioMixer)
        if (auto found = manager->audioMixer->FindMatchingGroup(name))
            return found;
    engine::Log::Warning("Didn't find audio group for " + std::string(name));
    return nullptr;
}

void AudioUtility::SetAuidoMixerPitch(const std::string& mixer, float value)
{
    AudioManager* manager = Manager();
    if (manager && manager->audioMixer)
        manager->audioMixer->SetFloat(mixer, value);
}

void AudioUtility::SetMasterVolume(float value)
{
    // Keeps the logarithm finite; written as a negation so that NaN is caught too. The floor of
    // 0.001 gives 20 * log10(0.001) = -60 dB, while 1 gives 0 dB and 0.5 about -6 dB.
    if (!(value > 0.0f))
        value = 0.001f;
    AudioManager* manager = Manager();
    if (manager && manager->audioMixer)
        manager->audioMixer->SetFloat(MASTER_VOLUME, 20.0f * std::log10(value));
}

float AudioUtility::GetMasterVolume()
{
    // Starting at 0 dB makes the result 10^0 = 1 when there is no manager or mixer to ask. A
    // stored -20 dB comes back as 0.1.
    float decibels = 0.0f;
    AudioManager* manager = Manager();
    if (manager && manager->audioMixer)
        manager->audioMixer->GetFloat(MASTER_VOLUME, decibels);
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioUtility::PlayLevelMusic(const Level& level, float fadeTime)
{
    const AudioConfig* race = RaceAudio();
    if (!race)
        return;
    const AudioClipRef& music =
        level.levelType == LevelType::Boss ? race->bossLevelBGM : race->GetLevelAudio(level.enviorment);
    if (!music.empty())
        PlayMusic(music, fadeTime);
}

void AudioUtility::PlayMusic(const AudioClipRef& music, float /*fadeTime*/)
{
    AudioManager* manager = Manager();
    engine::AudioSource* source = manager ? manager->bgmSource.get() : nullptr;
    if (!source)
        return;
    std::shared_ptr<engine::AudioClip> clip = LoadClip(music);
    if (!clip)
        return;
    // Clip and loop are set even while music is off, so that switching it on later lets PalyMusic
    // start this track.
    source->clip = clip;
    source->loop = true;
    if (enableMusic()) {
        engine::Log::Info("play bg music:" + clip->name() + ",volume:" + Text(source->volume()));
        source->Play();
    }
}

void AudioUtility::FadeMusic(float targetVal, float duration)
{
    AudioManager* manager = Manager();
    engine::AudioSource* source = manager ? manager->bgmSource.get() : nullptr;
    if (!source || !source->isPlaying())
        return;
    // An earlier fade is ended first, or two tweens would write the same volume. With a duration
    // of 2 the volume takes 1 second to reach the target and 1 second to return to 1.
    engine::Tween::KillTarget(*source);
    const float half = duration / 2.0f;
    engine::Sequence::Create()
        .Append(engine::TweenVolume(*source, targetVal, half).SetEase(engine::EaseType::Linear))
        .Append(engine::TweenVolume(*source, 1.0f, half).SetEase(engine::EaseType::Linear))
        .SetTarget(*source)
        .SetUnscaledTime();
}

void AudioUtility::PlayEnviormentMusic()
{
    AudioManager* manager = Manager();
    const bool music = enableMusic();
    if (music)
        SetAuidoMixerPitch(OTHER_CAR, OTHER_CAR_ON);
    engine::AudioSource* ambient = manager ? manager->environmentSource.get() : nullptr;
    if (!ambient)
        return;
    const AudioConfig* race = RaceAudio();
    // Assigned whether or not music is on, for PalyMusic to start later. Without a race the clip
    // becomes null, and PlayIfClip below then does nothing.
    ambient->clip = race ? LoadClip(race->enviorment) : nullptr;
    ambient->loop = true;
    if (music)
        PlayIfClip(*ambient);
}

void AudioUtility::StopMusic(float /*fadeTime*/)
{
    AudioManager* manager = Manager();
    if (!manager)
        return;
    // The clip stays on the source after the stop, which is what allows PalyMusic to start the
    // same track again.
    if (engine::AudioSource* music = manager->bgmSource.get(); music && music->isPlaying()) {
        music->Stop();
        engine::Log::Info("stop bg music:" + ClipName(*music) + ",volume:" + Text(music->volume()));
    }
    SetAuidoMixerPitch(OTHER_CAR, OTHER_CAR_OFF);
    if (engine::AudioSource* ambient = manager->environmentSource.get(); ambient && ambient->isPlaying())
        ambient->Stop();
}

void AudioUtility::SpecialStopOrRecoverMusic(bool isStop, float fadeTime)
{
    AudioManager* manager = Manager();
    if (!manager)
        return;
    if (engine::AudioSource* music = manager->bgmSource.get()) {
        const AudioConfig* race = RaceAudio();
        // Without a live race the dip uses the default that a freshly made AudioConfig carries.
        SetVolumeNow(*music, isStop ? (race ? race->hitFadeTargetVal : AudioConfig().hitFadeTargetVal) : 1.0f);
    }
    if (engine::AudioSource* engineAudio = s_engineAudio.get()) {
        // The engine source is stopped on ducking whatever the effects switch says, but starts
        // again only if effects are on.
        if (isStop)
            engineAudio->Stop();
        else if (enableSfx())
            PlayIfClip(*engineAudio);
    }
    SetAuidoMixerPitch(OTHER_CAR, isStop ? OTHER_CAR_OFF : OTHER_CAR_ON);

    engine::AudioSource* ambient = manager->environmentSource.get();
    if (!ambient)
        return;
    if (isStop) {
        if (!ambient->isPlaying())
            return;
        engine::Tween::KillTarget(*ambient);
        // The fade can outlive the source, so the callback holds a Ref and tests it before
        // stopping.
        engine::Ref<engine::AudioSource> fading = ambient;
        engine::TweenVolume(*ambient, 0.0f, fadeTime)
            .SetEase(engine::EaseType::Linear)
            .SetUnscaledTime()
            .OnComplete([fading] {
                if (fading)
                    fading->Stop();
            });
    } else {
        // Cuts a fade-out still under way, which would otherwise go on pulling the volume to 0. A
        // loop caught in mid-fade is still playing and carries on from where it is; one that has
        // stopped is started again.
        SetVolumeNow(*ambient, 1.0f);
        if (!ambient->isPlaying())
            PlayIfClip(*ambient);
    }
}

void AudioUtility::DestoryEnvironment()
{
    AudioManager* manager = Manager();
    if (!manager)
        return;
    for (engine::AudioSource* source : {manager->bgmSource.get(), manager->environmentSource.get()})
        if (source && source->clip) {
            // With the clips gone, PalyMusic finds nothing to start until PlayMusic or
            // PlayEnviormentMusic assigns new ones.
            source->Stop();
            source->clip = nullptr;
        }
}

void AudioUtility::PalyMusic()
{
    AudioManager* manager = Manager();
    if (!manager)
        return;
    if (engine::AudioSource* music = manager->bgmSource.get()) {
        // Resets what a dip or fade may have left behind, so the track does not start at a lowered
        // volume.
        SetVolumeNow(*music, 1.0f);
        PlayIfClip(*music);
    }
    SetAuidoMixerPitch(OTHER_CAR, OTHER_CAR_ON);
    if (engine::AudioSource* ambient = manager->environmentSource.get()) {
        SetVolumeNow(*ambient, 1.0f);
        PlayIfClip(*ambient);
    }
}

void AudioUtility::Pause()
{
    AudioManager* manager = Manager();
    engine::Log::Info("pause bg music");
    if (!manager)
        return;
    // Mutes instead of stopping, so clips and volumes stay untouched and UnPause only has to clear
    // the flag.
    for (engine::AudioSource* source : {manager->bgmSource.get(), manager->environmentSource.get()})
        if (source)
            source->mute = true;
}

void AudioUtility::UnPause()
{
    AudioManager* manager = Manager();
    if (!manager)
        return;
    engine::Log::Info("unpause bg music");
    if (engine::AudioSource* music = manager->bgmSource.get())
        music->mute = false;
    else
        engine::Log::Info("unpause m_AudioManager.bgmSource is null");
    if (engine::AudioSource* ambient = manager->environmentSource.get())
        ambient->mute = false;
    else
        engine::Log::Info("unpause m_AudioManager.environmentSource is null");
}

bool AudioUtility::enableMusic()
{
    return engine::Runtime::Current().store().GetInt(ENABLE_MUSIC, 1) == 1;
}

void AudioUtility::SetEnableMusic(bool on)
{
    // PalyMusic does not consult the switch, so it can run before the new value is stored below.
    if (on)
        PalyMusic();
    else
        StopMusic(0.0f);
    engine::Runtime::Current().store().SetInt(ENABLE_MUSIC, on ? 1 : 0);
}

bool AudioUtility::enableSfx()
{
    return engine::Runtime::Current().store().GetInt(ENABLE_SFX, 1) == 1;
}

void AudioUtility::SetEnableSfx(bool on)
{
    // Effects already sounding are not stopped; the new value is read by the next CreateSFX and
    // when ducking ends.
    engine::Runtime::Current().store().SetInt(ENABLE_SFX, on ? 1 : 0);
}

std::shared_ptr<engine::AudioClip> AudioUtility::LoadClip(const AudioClipRef& ref)
{
    return ref.empty() ? nullptr : engine::Assets::Load(ref);
}
