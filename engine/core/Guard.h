#pragma once
// The boundary around every engine callback: an exception is logged with where it happened and
// the frame goes on.

#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <string_view>

namespace engine {

template <class F>
bool Guarded(std::string_view where, F&& f) noexcept
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("exception in ") + std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("unknown exception in ") + std::string(where));
    }
    return false;
}

} // namespace engine
