// loader_thread.h - one worker thread that runs loader jobs in order: reading and parsing
// scene files, making the assets they name, and dropping finished plans, whose many small
// allocations would otherwise cost the main thread milliseconds to free. Depends on: the
// standard library.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lintas {

class LoaderThread {
public:
    LoaderThread();
    // Finishes the jobs already posted, then joins.
    ~LoaderThread();
    LoaderThread(const LoaderThread&) = delete;
    LoaderThread& operator=(const LoaderThread&) = delete;

    // The job runs and is destroyed on the worker, with everything it captured.
    void Post(std::function<void()> job);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the queue exists
};

}  // namespace lintas
