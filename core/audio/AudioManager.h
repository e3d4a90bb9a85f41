#pragma once
// The scene component that owns the game's sound: the mixer, the music and ambient-loop sources,
// the bank of interface sounds and the garage's sound asset. The first copy is kept across scene
// loads; a copy that arrives with a later scene silences and destroys the kept one at once and
// takes its place, without itself being kept, so the scene after it starts the cycle again.

#include "core/config/AudioConfig.h"
#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class AudioMixer;
class AudioSource;
} // namespace engine

class UIAudio;

class AudioManager : public engine::Component
{
public:
    static inline engine::Ref<AudioManager> instance;

    std::shared_ptr<engine::AudioMixer> audioMixer;
    engine::Ref<engine::AudioSource> bgmSource;
    engine::Ref<engine::AudioSource> environmentSource;
    engine::Ref<UIAudio> uiAudio;
    std::shared_ptr<AudioConfig> audioConfig;

    // Designer data: the addresses of the mixer ("audioMixer") and of the sound asset ("audioConfig").
    void Fields(engine::Archive& a) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine ContinueAfterPause();
    void LoadAssets();
    // The manager's own sources, made as children when none were given.
    engine::AudioSource* MakeSource(const char* name);

    engine::AssetRef<engine::AudioMixer> _audioMixerAsset;
    engine::AssetRef<AudioConfig> _audioConfigAsset;
    engine::EventHandle _sceneLoaded;
};
