/*
 * Keeps the latest sound component reachable through a static reference and plays its clip on
 * request at the object's position.
 */
#include "ui/widgets/UISound.h"

#include "core/audio/AudioUtility.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(UISound);

engine::Ref<UISound> UISound::_instance;

namespace {
engine::StaticReset s_reset([] { UISound::_instance.reset(); });
}

void UISound::Fields(engine::Archive& a)
{
    a("audioClip", audioClip);
}

void UISound::Awake()
{
    _instance = this;
}

void UISound::OnDestroy()
{
    // Only the current holder clears the slot, so destroying an older one leaves the newer in
    // place.
    if (_instance == this)
        _instance.reset();
}

engine::AudioSource* UISound::PlayVoice()
{
    return AudioUtility::CreateSFX(audioClip, transform().position(), AudioGroups::UI, 0.0f, 1.0f, false);
}
