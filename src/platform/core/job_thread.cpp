// job_thread.cpp - the job queue.
#include "platform/core/job_thread.h"

namespace lintas {

JobThread::JobThread() : thread_([this] { Run(); }) {}

JobThread::~JobThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void JobThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void JobThread::CancelPending() {
    // Declared before the lock, so it is destroyed after the unlock: the dropped jobs' captures
    // are freed on the calling thread without holding the mutex.
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(jobs_);
}

void JobThread::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping alone does not end the loop; it returns once the queue is empty too, so
            // jobs already posted still run.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        job = nullptr;  // captures are freed here, off the main thread
    }
}

}  // namespace lintas
