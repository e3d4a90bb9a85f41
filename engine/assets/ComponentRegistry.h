#pragma once
// Component types by name, for templates and scenes that name them in JSON. Each component type
// registers once, at namespace scope in its .cpp file:
//
//     ENGINE_REGISTER_COMPONENT(BoxCollider);
//
// The registry is filled by static initialisers before main and only read afterwards, so it is
// shared by every runtime of the process.

#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine {

class ComponentRegistry
{
public:
    using Factory = std::unique_ptr<Component> (*)();

    static ComponentRegistry& Instance();

    // Registers T under its unqualified type name; a name taken by another type keeps the first.
    template <class T> bool Register(std::string_view typeName)
    {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "registered components derive from engine::Component and have a default constructor");
        return Add(typeName, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }

    // Null when no type has that name.
    Factory Find(std::string_view name) const;
    // The registered name of a component type; empty when it is not registered.
    std::string_view NameOf(std::type_index type) const;

private:
    bool Add(std::string_view typeName, std::type_index type, Factory create);

    std::map<std::string, Factory, std::less<>> _factories;
    std::map<std::type_index, std::string> _names;
};

} // namespace engine

#define ENGINE_REGISTER_COMPONENT_JOIN2(a, b) a##b
#define ENGINE_REGISTER_COMPONENT_JOIN(a, b) ENGINE_REGISTER_COMPONENT_JOIN2(a, b)
#define ENGINE_REGISTER_COMPONENT(Type)                                                                                \
    [[maybe_unused]] static const bool ENGINE_REGISTER_COMPONENT_JOIN(componentRegistered_, __LINE__) =                \
        ::engine::ComponentRegistry::Instance().Register<Type>(#Type)
