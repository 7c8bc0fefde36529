// An auto-reset event: each signal lets exactly one wait through.
#pragma once

#include <condition_variable>
#include <mutex>

namespace tessary {

class Event {
public:
    void signal() {
        const std::lock_guard lock(mutex);
        signalled = true;
        changed.notify_one();
    }

    void wait() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return signalled; });
        signalled = false;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool signalled = false;
};

} // namespace tessary
