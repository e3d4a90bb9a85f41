/*
 * Turns the designer data into a live engine mixer while the asset is being read. The plain fields
 * are filled first, then Build adds the groups, looks up each parameter's group among them and
 * exposes the parameter with its starting value. The finished mixer is stored last.
 */
#include "core/audio/AudioMixerAsset.h"

#include "engine/assets/Archive.h"
#include "engine/audio/AudioMixer.h"

void AudioMixerAsset::Parameter::Fields(engine::Archive& a)
{
    a("group", group);
    a("property", property);
    a("value", value);
}

void AudioMixerAsset::Fields(engine::Archive& a)
{
    a("name", name);
    a("groups", groups);
    a("parameters", parameters);
    // Building needs the three fields above to be filled already. When the archive is not reading,
    // nothing is built and the present mixer stays.
    if (a.isReading())
        Build(a);
}

void AudioMixerAsset::Build(engine::Archive& a)
{
    auto mixer = std::make_shared<engine::AudioMixer>(name);
    {
        // The scopes follow the key and index at hand, so a bad second group is reported under
        // "groups", index 1.
        engine::Archive::KeyScope list(a, "groups");
        for (std::size_t i = 0; i < groups.size(); ++i) {
            engine::Archive::KeyScope item(a, i);
            if (!mixer->AddGroup(groups[i]))
                a.Fail("\"" + groups[i] + "\" is not a group path under Master");
        }
    }
    engine::Archive::KeyScope list(a, "parameters");
    for (const auto& [parameter, settings] : parameters) {
        engine::Archive::KeyScope item(a, parameter);
        // Stays null for an empty group path, which is allowed: the parameter is then exposed
        // without a group.
        std::shared_ptr<engine::AudioMixerGroup> group;
        if (!settings.group.empty()) {
            group = mixer->FindGroup(settings.group);
            if (!group)
                a.Fail("group \"" + settings.group + "\" is not one of the mixer's groups");
        }
        if (settings.property != "volume" && settings.property != "pitch")
            a.Fail("property \"" + settings.property + "\" is not \"volume\" or \"pitch\"");
        const auto property =
            settings.property == "pitch" ? engine::MixerProperty::Pitch : engine::MixerProperty::Volume;
        if (!mixer->ExposeParameter(parameter, settings.value, group, property))
            a.Fail("the parameter cannot be exposed");
    }
    _mixer = std::move(mixer);
}
