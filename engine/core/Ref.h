/*
 * Pairs a raw pointer with the target's lifetime token and checks that token on every get(),
 * through which the other accessors and comparisons go. It does not keep the target alive.
 */
#pragma once
// A weak reference to a scene object or component: reads as empty once its target is destroyed.

#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace engine {

template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _lifetime(target ? target->GetLifetime() : Lifetime{}) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _target(other.get()), _lifetime(other.lifetime())
    {
    }

    T* get() const { return _lifetime.expired() ? nullptr : _target; }
    // Yields null once the target is gone, so test the reference before using -> or *.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        // Compares current targets by address, so an expired reference equals an empty one.
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset()
    {
        _target = nullptr;
        _lifetime.reset();
    }

    const Lifetime& lifetime() const { return _lifetime; }

private:
    T* _target = nullptr;
    Lifetime _lifetime;
};

} // namespace engine
