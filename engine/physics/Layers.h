#pragma once
// Names of the 32 object layers (layer 0 is "Default") and the bit mask that selects a set of
// them. The names are project settings: each new runtime starts with only "Default" named.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask
{
    std::uint32_t value = 0;

    // The mask of the named layers; an unknown name adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
};

class Layers
{
public:
    static constexpr int COUNT = 32;

    // -1 when no layer carries the name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // Names a layer; false (and logged) for a number outside 0..31, an empty name, or a name
    // another layer already carries.
    static bool SetLayerName(int layer, std::string name);
};

} // namespace engine
