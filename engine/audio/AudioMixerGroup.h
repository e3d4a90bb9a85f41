#pragma once
// One bus of a mixer that sources are routed to, named by its path from the root ("Master/OtherCar").
// Created by its mixer; exposed mixer parameters may drive its volume or pitch. What passes through a
// group passes through every group above it too.

#include "engine/audio/Decibels.h"

#include <memory>
#include <string>

namespace engine {

class AudioMixerGroup
{
public:
    AudioMixerGroup(std::string name, std::string path, std::shared_ptr<AudioMixerGroup> parent = nullptr)
        : _name(std::move(name)), _path(std::move(path)), _parent(std::move(parent))
    {}

    float volume = 0.0f; // decibels
    float pitch = 1.0f;

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return _parent; }

    // The linear gain of this group and those above it.
    float Gain() const { return Decibels::ToLinear(volume) * (_parent ? _parent->Gain() : 1.0f); }
    // The pitch of this group and those above it.
    float Pitch() const { return pitch * (_parent ? _parent->Pitch() : 1.0f); }

private:
    std::string _name;
    std::string _path;
    std::shared_ptr<AudioMixerGroup> _parent;
};

} // namespace engine
