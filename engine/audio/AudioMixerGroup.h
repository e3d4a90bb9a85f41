#pragma once
// One bus of a mixer that sources are routed to, named by its path from the root ("Master/OtherCar").
// Created by its mixer; exposed mixer parameters may drive its volume or pitch.

#include <string>

namespace engine {

class AudioMixerGroup
{
public:
    AudioMixerGroup(std::string name, std::string path) : _name(std::move(name)), _path(std::move(path)) {}

    float volume = 0.0f; // decibels
    float pitch = 1.0f;

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }

private:
    std::string _name;
    std::string _path;
};

} // namespace engine
