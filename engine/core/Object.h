#pragma once
// Base of everything that lives in a scene (objects and components). Each carries a lifetime
// token that ends when it is destroyed; `Ref<T>` and event subscriptions watch that token.

#include "engine/core/Event.h"

#include <cstdint>
#include <memory>

namespace engine {

class Object
{
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return _lifetime != nullptr; }
    Lifetime GetLifetime() const { return _lifetime; }
    std::uint64_t InstanceId() const { return _instanceId; }

protected:
    void EndLifetime() { _lifetime.reset(); }

private:
    std::shared_ptr<const void> _lifetime;
    std::uint64_t _instanceId;
};

} // namespace engine
