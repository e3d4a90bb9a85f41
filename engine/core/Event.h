#pragma once
// Multicast callback owned by its publisher. Raising iterates a snapshot: handlers subscribed or
// unsubscribed during a raise take part, or not, from the next raise on. A handler subscribed with
// a lifetime token (a scene object's or component's) is skipped once its owner has been destroyed,
// even within the raise that destroyed it. A handler that throws is logged; the others still run.

#include "engine/core/Guard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

using Lifetime = std::weak_ptr<const void>;

struct EventHandle
{
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Subscribe(Handler handler)
    {
        _entries.push_back(Entry{++_nextId, std::move(handler), std::nullopt});
        return EventHandle{_nextId};
    }

    EventHandle Subscribe(Lifetime owner, Handler handler)
    {
        // Owners that died without unsubscribing leave nothing behind.
        std::erase_if(_entries, [](const Entry& e) { return e.owner && e.owner->expired(); });
        _entries.push_back(Entry{++_nextId, std::move(handler), std::move(owner)});
        return EventHandle{_nextId};
    }

    void Unsubscribe(EventHandle& handle)
    {
        std::erase_if(_entries, [&](const Entry& e) { return e.id == handle.id; });
        handle.id = 0;
    }

    void Clear() { _entries.clear(); }

    void Raise(Args... args) const
    {
        const auto snapshot = _entries;
        for (const auto& e : snapshot) {
            if (e.owner && e.owner->expired())
                continue;
            Guarded("event handler", [&] { e.handler(args...); });
        }
    }

    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry
    {
        std::uint64_t id;
        Handler handler;
        std::optional<Lifetime> owner;
    };
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 0;
};

} // namespace engine
