#pragma once
// The thread that writes a store's snapshots to disk, off the frame. It holds at most one
// pending snapshot: one handed over while another waits replaces it, so saves made faster than
// the disk takes them coalesce into the newest. Buffers are swapped, never copied, so that
// steady saving allocates nothing.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class SaveWriter
{
public:
    // Writes one snapshot; returns "" when it is durable, else what failed.
    using WriteFunction = std::function<std::string(const std::string& text)>;

    explicit SaveWriter(WriteFunction write);
    // Writes what is pending, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands `text` over; `text` comes back holding a spare buffer to fill next time.
    void Submit(std::string& text);
    // Blocks until nothing is pending or being written.
    void Wait();
    // The latest failure since the last call and how many writes failed since then; 0 when none.
    int TakeFailures(std::string& latest);

private:
    void Run();

    WriteFunction _write;
    std::mutex _lock;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::string _pending;
    std::string _writing;
    bool _hasPending = false;
    bool _busy = false;
    bool _stopping = false;
    std::string _failure;
    int _failures = 0;
    std::thread _thread;
};

} // namespace engine
