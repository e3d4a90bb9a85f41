#pragma once
// Multicast callback owned by its publisher. A raise calls the handlers subscribed when it began:
// handlers subscribed or unsubscribed during a raise take part, or not, from the next raise on. A
// handler subscribed with a lifetime token (a scene object's or component's) is skipped once its
// owner has been destroyed, even within the raise that destroyed it. A handler that throws is
// logged; the others still run.
//
// Raising copies nothing: a subscription keeps its place while raises are under way and is dropped
// when the last of them ends (so a handler must not destroy the event it is called from; scene
// objects and components are only destroyed at the end of the frame). Dropped subscriptions are
// kept for reuse, so a publisher whose listeners come and go (pooled cars) makes no allocation for
// them once it has had as many at once.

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

template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Subscribe(Handler handler) { return Add(std::move(handler), std::nullopt); }

    EventHandle Subscribe(Lifetime owner, Handler handler)
    {
        // Owners that died without unsubscribing leave nothing behind.
        DropWhere([](const Subscription& s) { return s.owner && s.owner->expired(); });
        return Add(std::move(handler), std::move(owner));
    }

    void Unsubscribe(EventHandle& handle)
    {
        DropWhere([&](const Subscription& s) { return s.id == handle.id; });
        handle.id = 0;
    }

    void Clear()
    {
        DropWhere([](const Subscription&) { return true; });
    }

    void Raise(Args... args) const
    {
        const std::uint64_t began = ++_clock;
        ++_raising;
        // By index: a handler may subscribe, which appends.
        for (std::size_t i = 0; i < _subscriptions.size(); ++i) {
            const Subscription& s = *_subscriptions[i];
            if (!s.TakesPartIn(began) || (s.owner && s.owner->expired()))
                continue;
            Guarded("event handler", [&] { s.handler(args...); });
        }
        if (--_raising == 0)
            Compact();
    }

    void operator()(Args... args) const { Raise(args...); }

    std::size_t Count() const
    {
        std::size_t live = 0;
        for (const auto& s : _subscriptions)
            live += s->dropped == 0 ? 1 : 0;
        return live;
    }

private:
    struct Subscription
    {
        std::uint64_t id = 0;      // also when it was made, on the clock of the raises
        std::uint64_t dropped = 0; // when it was dropped; 0 while it holds
        Handler handler;
        std::optional<Lifetime> owner;

        bool TakesPartIn(std::uint64_t raiseBegan) const
        {
            return id < raiseBegan && (dropped == 0 || dropped > raiseBegan);
        }
    };

    EventHandle Add(Handler handler, std::optional<Lifetime> owner)
    {
        std::unique_ptr<Subscription> s;
        if (_spare.empty()) {
            s = std::make_unique<Subscription>();
        } else {
            s = std::move(_spare.back());
            _spare.pop_back();
        }
        s->id = ++_clock;
        s->dropped = 0;
        s->handler = std::move(handler);
        s->owner = std::move(owner);
        _subscriptions.push_back(std::move(s));
        return EventHandle{_clock};
    }

    // Marks the matching subscriptions dropped; they leave the list at once unless a raise is under
    // way, whose handlers must stay where they are.
    template <class Predicate> void DropWhere(Predicate matches)
    {
        for (const auto& s : _subscriptions)
            if (s->dropped == 0 && matches(*s))
                s->dropped = ++_clock;
        if (_raising == 0)
            Compact();
    }

    void Compact() const
    {
        auto kept = _subscriptions.begin();
        for (auto it = _subscriptions.begin(); it != _subscriptions.end(); ++it) {
            if ((*it)->dropped == 0) {
                if (it != kept)
                    *kept = std::move(*it);
                ++kept;
                continue;
            }
            (*it)->handler = nullptr;
            (*it)->owner.reset();
            _spare.push_back(std::move(*it));
        }
        _subscriptions.erase(kept, _subscriptions.end());
    }

    // Raising is const to the publisher's users; the bookkeeping of raises under way is not.
    mutable std::vector<std::unique_ptr<Subscription>> _subscriptions;
    mutable std::vector<std::unique_ptr<Subscription>> _spare;
    mutable std::uint64_t _clock = 0;
    mutable int _raising = 0;
};

} // namespace engine
