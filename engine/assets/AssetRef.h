#pragma once
// A field that names another asset by its catalog address; loaded when the owner asks for it
// (`Assets::Load(ref)`, `Assets::LoadAsync(ref, done)`), not when the record holding it is read.

#include <string>

namespace engine {

template <class T> struct AssetRef
{
    std::string address;

    bool empty() const { return address.empty(); }
    bool operator==(const AssetRef&) const = default;
};

} // namespace engine
