#pragma once
// One interface sound a layout carries (the race start's voice), played flat in the group UI.

#include "core/config/AudioConfig.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class UISound : public engine::Component
{
public:
    // The one made last.
    static engine::Ref<UISound> _instance;

    AudioClipRef audioClip;

    void Fields(engine::Archive& a) override;

    // Null when sound effects are off or the clip is missing.
    engine::AudioSource* PlayVoice();

protected:
    void Awake() override;
    void OnDestroy() override;
};
