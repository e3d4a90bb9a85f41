#pragma once
// The game's mixer as designer data, loaded by address: its groups by path under "Master" and its
// exposed parameters, each driving the volume (decibels) or the pitch of a group. The mixer is
// built as the asset is read, so a bad group or parameter fails the load with its key.
//
//     {"name": "GameMixer", "groups": ["Master/OtherCar", "Master/UI"],
//      "parameters": {"OtherCar": {"group": "Master/OtherCar", "property": "pitch", "value": 1}}}

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Archive;
class AudioMixer;
} // namespace engine

class AudioMixerAsset
{
public:
    struct Parameter
    {
        std::string group;               // a full group path; empty drives nothing
        std::string property = "volume"; // "volume" or "pitch"
        float value = 0.0f;
        void Fields(engine::Archive& a);
    };

    std::string name = "Mixer";
    std::vector<std::string> groups;
    std::map<std::string, Parameter> parameters;

    void Fields(engine::Archive& a);
    // Shared by every owner of the address, so parameter values outlive the scene that set them.
    const std::shared_ptr<engine::AudioMixer>& mixer() const { return _mixer; }

private:
    void Build(engine::Archive& a);

    std::shared_ptr<engine::AudioMixer> _mixer;
};
