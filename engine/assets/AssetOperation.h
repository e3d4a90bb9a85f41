#pragma once
// An asynchronous load or instantiation by address. It completes at the start of a later frame (see
// AssetManager::loadFrames); poll it, or await it in a routine:
//
//     auto data = co_await engine::Assets::LoadAsync<LevelData>(address); // null when it failed

#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine {

template <class R> class AssetOperation
{
public:
    struct State
    {
        bool done = false;
        R result{};
        std::string error; // why it failed; empty on success
    };

    explicit AssetOperation(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool isDone() const { return _state->done; }
    const R& result() const { return _state->result; }
    const std::string& error() const { return _state->error; }

    struct Awaiter
    {
        std::shared_ptr<State> state;
        Until until{[s = state] { return s->done; }};

        bool await_ready() const { return state->done; }
        void await_suspend(Routine::Handle h) { until.await_suspend(h); }
        R await_resume() const { return state->result; }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    std::shared_ptr<State> _state;
};

} // namespace engine
