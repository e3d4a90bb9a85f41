/*
 * Gives the game one live set of sound objects. Awake settles which copy owns `instance`, then
 * loads the assets, fills the source and interface-sound references that are still null, and
 * subscribes to scene loads. AudioUtility reaches the mixer and sources through this component,
 * and the routine started when an application pause ends calls back into it to lift the mutes.
 */
#include "core/audio/AudioManager.h"

#include "engine/audio/AudioMixerAsset.h"

#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "engine/assets/Archive.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

ENGINE_REGISTER_COMPONENT(AudioManager);

namespace {
engine::StaticReset s_reset([] { AudioManager::instance.reset(); });
}

void AudioManager::Fields(engine::Archive& a)
{
    a("audioMixer", _audioMixerAsset);
    a("audioConfig", _audioConfigAsset);
}

void AudioManager::Awake()
{
    // Read before `instance` is overwritten, because it decides the branch: an earlier copy is
    // retired, and a copy that found none is carried across scene loads.
    AudioManager* kept = instance.get();
    instance = this;
    if (kept && kept != this) {
        // Silenced now rather than at the end of the frame: its sources stop as they are disabled.
        kept->gameObject().SetActive(false);
        engine::Destroy(&kept->gameObject());
    } else {
        engine::DontDestroyOnLoad(&gameObject());
    }

    LoadAssets();
    // A source that is already assigned is left alone; a null one gets a child object made here.
    if (!bgmSource)
        bgmSource = MakeSource("BgmSource");
    if (!environmentSource)
        environmentSource = MakeSource("EnvironmentSource");
    if (!uiAudio)
        uiAudio = gameObject().GetComponentInChildren<UIAudio>(true);

    _sceneLoaded = engine::Runtime::Current().scenes().sceneLoaded.Subscribe(
        GetLifetime(), [](engine::Scene&) { engine::Log::Info("Level Loaded"); });
}

void AudioManager::OnDestroy()
{
    engine::Log::Info("AudioManager destroyed");
    engine::Runtime::Current().scenes().sceneLoaded.Unsubscribe(_sceneLoaded);
}

void AudioManager::OnApplicationPause(bool paused)
{
    // Acts on the end of a pause only; the unmuting then waits one second inside the routine.
    if (!paused)
        StartRoutine(ContinueAfterPause(), "ContinueAfterPause");
}

engine::Routine AudioManager::ContinueAfterPause()
{
    co_await engine::Seconds(1.0f);
    engine::Log::Info("continue unpause");
    AudioUtility::UnPause();
}

void AudioManager::LoadAssets()
{
    if (!_audioMixerAsset.empty())
        audioMixer = engine::Assets::Load(_audioMixerAsset);
    if (!_audioConfigAsset.empty())
        audioConfig = engine::Assets::Load(_audioConfigAsset);
}

engine::AudioSource* AudioManager::MakeSource(const char* name)
{
    auto* source = engine::SceneObject::Create(name, &transform())->AddComponent<engine::AudioSource>();
    // Off so that the source stays silent until AudioUtility gives it a clip and starts it.
    source->playOnAwake = false;
    return source;
}
