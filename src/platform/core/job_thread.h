// job_thread.h - one worker thread that runs posted jobs in order. Each job is destroyed on
// the worker with everything it captured, so freeing a finished job's allocations costs the
// main thread nothing. Destroying the thread finishes the jobs already posted, then joins;
// CancelPending drops those not yet started. Depends on: the standard library.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lintas {

class JobThread {
public:
    JobThread();
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    void Post(std::function<void()> job);
    // Drops the jobs not yet started (the one running finishes).
    void CancelPending();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the queue exists
};

}  // namespace lintas
