/*
 * Recycles the objects of one-shot sounds. Take hands out a put-away object of the active scene or
 * builds a new one, with its source reset to defaults; the caller then sets clip and group and
 * plays it. Update watches for the end of the sound and PutAway returns the object to the shared
 * list.
 */
#include "core/audio/OneShotSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

#include <vector>

namespace {

std::vector<engine::Ref<OneShotSound>> s_putAway;

engine::StaticReset s_reset([] { s_putAway.clear(); });

// The put-away sound of `scene` found last; forgets those whose scene has gone meanwhile.
OneShotSound* TakePutAway(const engine::Scene* scene)
{
    // The loop below uses each entry without a null test and relies on this removal.
    std::erase_if(s_putAway, [](const engine::Ref<OneShotSound>& s) { return !s; });
    for (auto it = s_putAway.rbegin(); it != s_putAway.rend(); ++it) {
        OneShotSound* sound = it->get();
        if (sound->gameObject().scene() == scene && !sound->gameObject().IsMarkedForDestroy()) {
            // A reverse iterator's base lies one element further on, so stepping once first makes
            // the base point at the entry just found.
            s_putAway.erase(std::next(it).base());
            return sound;
        }
    }
    return nullptr;
}

} // namespace

OneShotSound* OneShotSound::Take(engine::Vector3 position)
{
    OneShotSound* sound = TakePutAway(&engine::Runtime::Current().scenes().ActiveScene());
    if (!sound) {
        engine::SceneObject* object = engine::SceneObject::Create("SFX");
        auto* source = object->AddComponent<engine::AudioSource>();
        sound = object->AddComponent<OneShotSound>();
        sound->_source = source;
    }
    // A reused object still carries true from its last sound; cleared, it stays out of the pool
    // until the caller asks for its return.
    sound->putAwayWhenDone = false;
    engine::AudioSource& source = *sound->_source;
    source.loop = false;
    source.mute = false;
    source.SetVolume(1.0f);
    source.SetPitch(1.0f);
    sound->transform().SetPosition(position);
    sound->gameObject().SetActive(true);
    return sound;
}

void OneShotSound::Update()
{
    if (putAwayWhenDone && !_source->isPlaying())
        PutAway();
}

void OneShotSound::PutAway()
{
    // An inactive object is what the list holds; Take activates it again. Dropping clip and group
    // below releases this source's share of them.
    gameObject().SetActive(false);
    _source->clip.reset();
    _source->outputAudioMixerGroup.reset();
    s_putAway.emplace_back(this);
}
