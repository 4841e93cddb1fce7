// The media loaders' thread; see media_worker.h.
#include "platform/media/media_worker.h"

namespace lintas {

// Runs posted jobs one at a time on a single thread. Post queues a job under the mutex and wakes
// Loop, which takes the oldest and runs it unlocked; the destructor drops what is queued, then
// joins.
MediaWorker::MediaWorker() : thread_([this] { Loop(); }) {}

MediaWorker::~MediaWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void MediaWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void MediaWorker::CancelPending() {
    // Declared outside the locked block, so the dropped jobs and their captures are destroyed
    // after the mutex is released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(jobs_);
    }
}

void MediaWorker::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace lintas
