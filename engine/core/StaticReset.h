#pragma once
// Static state of the game (singletons, caches) registers how to clear itself, and every new
// runtime (and every runtime's end) clears it, so each test's runtime starts from nothing.
//
//     static engine::StaticReset s_reset([] { _instance = nullptr; });

#include <functional>

namespace engine {

class StaticReset
{
public:
    explicit StaticReset(std::function<void()> reset);
    static void RunAll();
};

} // namespace engine
