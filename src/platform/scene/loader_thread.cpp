// loader_thread.cpp - the job queue.
#include "platform/scene/loader_thread.h"

namespace lintas {

// Runs posted jobs one at a time on a single thread, in the order posted; mutex_ guards the queue
// and the stop flag, and wake_ signals a change to either.
LoaderThread::LoaderThread() : thread_([this] { Run(); }) {}

LoaderThread::~LoaderThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LoaderThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void LoaderThread::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // An empty queue after the wait means stopping_ is set; testing the queue, not the
            // flag, lets posted jobs finish first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        job = nullptr;  // captures are freed here, off the main thread
    }
}

}  // namespace lintas
