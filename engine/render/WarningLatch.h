#pragma once
// Logs a warning about bad render input once while it stays the same, so a value that is wrong
// every frame gives one line rather than one per frame.

#include "engine/core/Log.h"

#include <string>

namespace engine {

class WarningLatch
{
public:
    void Report(const std::string& message)
    {
        if (message == _last)
            return;
        _last = message;
        Log::Warning(message);
    }
    void Clear() { _last.clear(); }

private:
    std::string _last;
};

} // namespace engine
