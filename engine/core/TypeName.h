#pragma once
// The readable name of a C++ type ("TarvoAdManager", "engine::Camera"), for object names and
// messages.

#include <string>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled);

template <class T> const std::string& TypeName()
{
    static const std::string name = Demangle(typeid(T).name());
    return name;
}

} // namespace engine
