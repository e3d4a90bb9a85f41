#pragma once
// The boundary around every engine callback: an exception is logged with where it happened and
// the frame goes on.

#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// `where` is text, or a callable returning it, which is only called when something was thrown
// (so that per-frame callbacks do not build a description each time).
template <class W, class F>
bool Guarded(W&& where, F&& f) noexcept
{
    auto describe = [&]() -> std::string {
        if constexpr (std::is_invocable_v<W&>)
            return std::string(where());
        else
            return std::string(std::string_view(where));
    };
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error("exception in " + describe() + ": " + e.what());
    } catch (...) {
        Log::Error("unknown exception in " + describe());
    }
    return false;
}

} // namespace engine
