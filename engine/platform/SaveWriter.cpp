/*
 * Runs one thread that drains a single slot. Submit fills the slot, and Run swaps it into its own
 * buffer, writes with the mutex released and records a failure; call Wait before TakeFailures to
 * count a save just submitted.
 */
#include "engine/platform/SaveWriter.h"

namespace engine {

// _thread is declared last, so the members Run uses exist before it starts.
SaveWriter::SaveWriter(WriteFunction write) : _write(std::move(write)), _thread([this] { Run(); }) {}

SaveWriter::~SaveWriter()
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void SaveWriter::Submit(std::string& text)
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        _pending.swap(text);
        _hasPending = true;
    }
    _wake.notify_one();
}

void SaveWriter::Wait()
{
    std::unique_lock<std::mutex> guard(_lock);
    _idle.wait(guard, [this] { return !_hasPending && !_busy; });
}

int SaveWriter::TakeFailures(std::string& latest)
{
    std::lock_guard<std::mutex> guard(_lock);
    const int failures = _failures;
    if (failures > 0)
        latest.swap(_failure);
    _failures = 0;
    return failures;
}

void SaveWriter::Run()
{
    std::unique_lock<std::mutex> guard(_lock);
    for (;;) {
        _wake.wait(guard, [this] { return _hasPending || _stopping; });
        // Pending work is tested before stopping, so the last snapshot is still written.
        if (!_hasPending)
            return;
        _writing.swap(_pending);
        _hasPending = false;
        // Set before unlocking, so Wait cannot mistake a write in progress for idleness.
        _busy = true;
        guard.unlock();
        std::string failure = _write(_writing);
        guard.lock();
        _busy = false;
        if (!failure.empty()) {
            _failure = std::move(failure);
            ++_failures;
        }
        if (!_hasPending)
            _idle.notify_all();
    }
}

} // namespace engine
