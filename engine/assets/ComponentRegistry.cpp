/*
 * Fills and reads two maps: names to factories, for building components from data, and types back
 * to names. The first registration of a name wins, and repeating it for the same type counts as
 * success.
 */
#include "engine/assets/ComponentRegistry.h"

#include <cstdio>

namespace engine {

// Built on first use, so static initialisers in different source files may register in whatever
// order they run.
ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Add(std::string_view typeName, std::type_index type, Factory create)
{
    // "engine::BoxCollider" and "BoxCollider" name the same type in data files.
    if (auto colons = typeName.rfind("::"); colons != std::string_view::npos)
        typeName.remove_prefix(colons + 2);
    std::string name(typeName);
    if (!_factories.emplace(name, create).second) {
        auto known = _names.find(type);
        if (known != _names.end() && known->second == name)
            return true;
        // Runs before main, with no runtime to log to.
        std::fprintf(stderr, "[error] component type name '%s' is registered twice; the first is kept\n", name.c_str());
        return false;
    }
    // A type registered again under a second name keeps its first one here, while Find accepts
    // both.
    _names.emplace(type, name);
    return true;
}

ComponentRegistry::Factory ComponentRegistry::Find(std::string_view name) const
{
    auto it = _factories.find(name);
    return it == _factories.end() ? nullptr : it->second;
}

std::string_view ComponentRegistry::NameOf(std::type_index type) const
{
    auto it = _names.find(type);
    return it == _names.end() ? std::string_view{} : std::string_view(it->second);
}

} // namespace engine
