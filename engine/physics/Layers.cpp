/*
 * Keeps one process-wide table of layer names and translates between names, numbers and mask bits.
 * SetLayerName keeps names unique, so NameToLayer can return the first match, and GetMask builds
 * on that lookup.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

#include <array>

namespace engine {

using LayerNames = std::array<std::string, Layers::COUNT>;

static LayerNames DefaultNames()
{
    LayerNames names;
    names[0] = "Default";
    return names;
}

static LayerNames g_names = DefaultNames();
static StaticReset s_reset([] { g_names = DefaultNames(); });

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    LayerMask mask;
    // With "Default" on layer 0 and a given name on layer 3, asking for both yields 1 | 8 = 9.
    for (std::string_view name : names)
        if (int layer = Layers::NameToLayer(name); layer >= 0)
            mask.value |= 1u << layer;
    return mask;
}

int Layers::NameToLayer(std::string_view name)
{
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty())
        return -1;
    for (int i = 0; i < COUNT; ++i)
        if (g_names[std::size_t(i)] == name)
            return i;
    return -1;
}

std::string Layers::LayerToName(int layer)
{
    return layer >= 0 && layer < COUNT ? g_names[std::size_t(layer)] : std::string();
}

bool Layers::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= COUNT) {
        Log::Error("Layers: layer " + std::to_string(layer) + " is outside 0.." + std::to_string(COUNT - 1) +
                   "; name '" + name + "' not set");
        return false;
    }
    if (name.empty()) {
        Log::Error("Layers: empty name for layer " + std::to_string(layer));
        return false;
    }
    // Giving a layer the name it already has is allowed; only a different owner is a conflict.
    if (int other = NameToLayer(name); other >= 0 && other != layer) {
        Log::Error("Layers: name '" + name + "' already belongs to layer " + std::to_string(other));
        return false;
    }
    g_names[std::size_t(layer)] = std::move(name);
    return true;
}

} // namespace engine
