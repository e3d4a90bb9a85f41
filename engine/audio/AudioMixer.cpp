/*
 * Keeps a mixer's groups in a flat list keyed by full path, along with named parameters that drive
 * a group's volume or pitch. AddGroup and ExposeParameter grow the two lists, and SetFloat stores
 * a value in its parameter and pushes it to the group through Apply. FromJson builds a mixer with
 * these same calls, groups before parameters, since a parameter refers to a group by path. Group
 * paths start at Master, which the constructor creates.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Empty parts are kept so that IsGroupPath can refuse them: "Master//A" gives "Master", "" and
// "A". Even an empty path gives one empty part, so the result is never empty. The parts are views
// into the path, whose text must outlive them.
static std::vector<std::string_view> Parts(std::string_view path)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

AudioMixer::AudioMixer(std::string name_) : name(std::move(name_))
{
    _groups.push_back(std::make_shared<AudioMixerGroup>(std::string(MASTER), std::string(MASTER)));
}

static bool IsGroupPath(const std::vector<std::string_view>& parts)
{
    const bool empty = std::any_of(parts.begin(), parts.end(), [](std::string_view p) { return p.empty(); });
    // Relies on Parts returning at least one entry, as front() needs.
    return !empty && parts.front() == AudioMixer::MASTER;
}

// Walks down from Master and creates each level that does not exist yet. "Master/SFX/Engine" on a
// new mixer adds "Master/SFX" and then "Master/SFX/Engine" with the former as its parent. A path
// that exists already returns its group, so adding it twice is harmless.
std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string_view path)
{
    const auto parts = Parts(path);
    if (!IsGroupPath(parts)) {
        Log::Error("AudioMixer '" + name + "': group path '" + std::string(path) +
                   "' must be Master or a path under it without empty parts");
        return nullptr;
    }
    std::string at(MASTER);
    std::shared_ptr<AudioMixerGroup> group = master();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        at += '/';
        at += parts[i];
        std::shared_ptr<AudioMixerGroup> parent = group;
        group = FindGroup(at);
        if (!group) {
            group = std::make_shared<AudioMixerGroup>(std::string(parts[i]), at, parent);
            _groups.push_back(group);
        }
    }
    return group;
}

// Compares the full path, so "SFX" does not find "Master/SFX"; FindMatchingGroup takes such
// partial paths.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view path) const
{
    for (const auto& g : _groups)
        if (g->path() == path)
            return g;
    return nullptr;
}

// The path ends with the whole parts of subPath.
static bool EndsWithParts(std::string_view path, std::string_view subPath)
{
    if (!path.ends_with(subPath))
        return false;
    // "Master/SFX/Engine" matches "SFX/Engine" and "Engine" but not "gine", where the character
    // before the match is 'n' and not a slash. Equal sizes are tested first, as the index would
    // otherwise wrap below 0. An empty subPath matches every group.
    return path.size() == subPath.size() || subPath.empty() || path[path.size() - subPath.size() - 1] == '/';
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const
{
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : _groups)
        if (EndsWithParts(g->path(), subPath))
            out.push_back(g);
    return out;
}

// Groups are searched in the order they were added, so Master answers an empty subPath and the
// earliest group wins when several match.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindMatchingGroup(std::string_view subPath) const
{
    for (const auto& g : _groups)
        if (EndsWithParts(g->path(), subPath))
            return g;
    return nullptr;
}

AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter)
{
    auto it =
        std::find_if(_parameters.begin(), _parameters.end(), [&](const Parameter& p) { return p.name == parameter; });
    return it == _parameters.end() ? nullptr : &*it;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) const
{
    // Casting const away is sound because the other overload only searches and changes nothing.
    return const_cast<AudioMixer*>(this)->Find(parameter);
}

// A parameter without a group simply holds its value for GetFloat.
void AudioMixer::Apply(const Parameter& p)
{
    if (!p.group)
        return;
    (p.property == MixerProperty::Volume ? p.group->volume : p.group->pitch) = p.value;
}

// Checks the name, then its uniqueness, then the value, and logs the first that fails. On success
// the value reaches the group at once, replacing whatever volume or pitch it had.
bool AudioMixer::ExposeParameter(std::string parameter, float value, std::shared_ptr<AudioMixerGroup> group,
                                 MixerProperty property)
{
    const char* why = parameter.empty()       ? "it has no name"
                      : Find(parameter)       ? "the name is taken"
                      : !std::isfinite(value) ? "the value is not a number"
                                              : nullptr;
    if (why) {
        Log::Error("AudioMixer '" + name + "': cannot expose parameter '" + parameter + "': " + why);
        return false;
    }
    _parameters.push_back({std::move(parameter), value, std::move(group), property});
    Apply(_parameters.back());
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value)
{
    Parameter* p = Find(parameter);
    if (!p) {
        Log::Warning("AudioMixer '" + name + "': no exposed parameter '" + std::string(parameter) + "'");
        return false;
    }
    // Refused before anything is stored, so the parameter and its group keep their last finite
    // value.
    if (!std::isfinite(value)) {
        Log::Error("AudioMixer '" + name + "': parameter '" + std::string(parameter) + "' cannot be set to " +
                   std::to_string(value));
        return false;
    }
    p->value = value;
    Apply(*p);
    return true;
}

// Answers from the parameter and not from the group, so a volume changed directly on the group
// does not show here. For an unknown name, value is left untouched.
bool AudioMixer::GetFloat(std::string_view parameter, float& value) const
{
    const Parameter* p = Find(parameter);
    if (!p)
        return false;
    value = p->value;
    return true;
}

// Stops at the first problem and returns null, dropping the partly built mixer. The message goes
// to error when the caller passes one and to the log otherwise, never to both.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, std::string_view source,
                                                 std::string* error)
{
    auto fail = [&](const std::string& what) -> std::shared_ptr<AudioMixer> {
        if (error)
            *error = what;
        else
            Log::Error("audio mixer " + std::string(source) + ": " + what);
        return nullptr;
    };
    if (!json.is_object())
        return fail("expected an object");
    // Unknown keys fail the whole load, so a misspelt "groups" is reported instead of giving a
    // mixer with only Master.
    for (const auto& [key, _] : json.items())
        if (key != "name" && key != "groups" && key != "parameters")
            return fail("unknown key '" + key + "'");

    std::string mixerName = "Mixer";
    if (json.contains("name")) {
        if (!json["name"].is_string())
            return fail("'name' must be a string");
        mixerName = json["name"].get<std::string>();
    }
    auto mixer = std::make_shared<AudioMixer>(mixerName);

    if (json.contains("groups")) {
        const auto& groups = json["groups"];
        if (!groups.is_array())
            return fail("'groups' must be an array of paths");
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const std::string key = "groups[" + std::to_string(i) + "]";
            if (!groups[i].is_string())
                return fail(key + " must be a path string");
            // Checked here so that the mixer's own error does not make a second line.
            if (!IsGroupPath(Parts(groups[i].get<std::string>())))
                return fail(key + " '" + groups[i].get<std::string>() + "' is not a path under Master");
            // Missing parents are added too, so listing only "Master/SFX/Engine" still lets a
            // parameter name "Master/SFX".
            mixer->AddGroup(groups[i].get<std::string>());
        }
    }

    if (json.contains("parameters")) {
        const auto& parameters = json["parameters"];
        if (!parameters.is_object())
            return fail("'parameters' must be an object of parameter name to settings");
        for (const auto& [parameter, settings] : parameters.items()) {
            const std::string key = "parameters." + parameter;
            if (!settings.is_object())
                return fail(key + " must be an object");
            for (const auto& [field, _] : settings.items())
                if (field != "group" && field != "property" && field != "value")
                    return fail(key + ": unknown key '" + field + "'");
            if (parameter.empty())
                return fail("parameters: a parameter needs a name");
            if (!settings.contains("value") || !settings["value"].is_number())
                return fail(key + ".value must be a number");
            // A number can be finite in JSON yet too large for a float: 1e39 becomes infinite
            // here.
            if (!std::isfinite(settings["value"].get<float>()))
                return fail(key + ".value " + settings["value"].dump() + " is out of range");
            std::shared_ptr<AudioMixerGroup> group;
            if (settings.contains("group")) {
                if (!settings["group"].is_string())
                    return fail(key + ".group must be a path string");
                // Takes the full path of a group added above; a parameter does not create groups.
                group = mixer->FindGroup(settings["group"].get<std::string>());
                if (!group)
                    return fail(key + ".group '" + settings["group"].get<std::string>() + "' is not a group");
            }
            MixerProperty property = MixerProperty::Volume;
            if (settings.contains("property")) {
                const auto& p = settings["property"];
                // Comparing a JSON value of another type with a string gives false, so a number
                // here ends in the error below without a type check of its own.
                if (p == "pitch")
                    property = MixerProperty::Pitch;
                else if (p != "volume")
                    return fail(key + ".property must be \"volume\" or \"pitch\"");
            }
            if (!mixer->ExposeParameter(parameter, settings["value"].get<float>(), group, property))
                return fail(key + " cannot be exposed");
        }
    }
    return mixer;
}

} // namespace engine
