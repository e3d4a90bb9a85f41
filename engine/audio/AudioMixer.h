#pragma once
// The mixer sources are routed through: a tree of groups under "Master" found by path, and exposed
// float parameters set and read by name. A parameter may drive one group's volume (its value then in
// decibels) or pitch. Built in code or read from designer JSON:
//
//     { "name": "GameMixer",
//       "groups": ["Master/Music", "Master/OtherCar", "Master/UI"],
//       "parameters": { "MasterVolume": { "group": "Master", "property": "volume", "value": 0 },
//                       "OtherCar": { "group": "Master/OtherCar", "property": "pitch", "value": 1 } } }

#include "engine/audio/AudioMixerGroup.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MixerProperty
{
    Volume,
    Pitch
};

class AudioMixer
{
public:
    static constexpr std::string_view MASTER = "Master";

    std::string name;

    explicit AudioMixer(std::string name = "Mixer");
    // A copy would share its groups with the original.
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    AudioMixer(AudioMixer&&) = default;
    AudioMixer& operator=(AudioMixer&&) = default;

    const std::shared_ptr<AudioMixerGroup>& master() const { return _groups.front(); }
    // Every group, parents before children, in the order they were added.
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    // Adds the group at a full path and any missing groups above it; returns the existing group when
    // there is one. Null, with an error, for a path not under Master or with an empty part.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string_view path);
    // The group at exactly this full path, or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view path) const;
    // Groups whose path ends with the whole parts of `subPath`: "OtherCar" finds "Master/OtherCar" but
    // not "Master/OtherCars". An empty subPath matches every group. In the order of Groups().
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    // The first of FindMatchingGroups, or null, without making the list.
    std::shared_ptr<AudioMixerGroup> FindMatchingGroup(std::string_view subPath) const;

    // False, with an error, when the name is empty or taken or the value is not a number.
    bool ExposeParameter(std::string parameter, float value, std::shared_ptr<AudioMixerGroup> group = nullptr,
                         MixerProperty property = MixerProperty::Volume);
    // False when the parameter is not exposed (with a warning) or the value is not a number.
    bool SetFloat(std::string_view parameter, float value);
    // False when the parameter is not exposed; `value` is then untouched.
    bool GetFloat(std::string_view parameter, float& value) const;

    // Null, with an error naming `source` and the key, for malformed data. With `error`, the problem
    // ("groups[0] ...") is left there instead of logged.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& json, std::string_view source,
                                                std::string* error = nullptr);

private:
    struct Parameter
    {
        std::string name;
        float value;
        std::shared_ptr<AudioMixerGroup> group;
        MixerProperty property;
    };

    Parameter* Find(std::string_view parameter);
    const Parameter* Find(std::string_view parameter) const;
    static void Apply(const Parameter& p);

    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

} // namespace engine
