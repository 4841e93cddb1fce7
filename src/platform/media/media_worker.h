// MediaWorker: one worker thread for a component's loaders (listing a folder, opening an MP3,
// decoding thumbnails). Jobs run in order; Result<T> hands a job's value back to the main
// thread, which polls it from a frame routine (see UntilReady). Destroying the worker drops the
// jobs not yet started and joins, so no job outlives its owner. Depends on the job thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/job_thread.h"
#include "platform/core/routine.h"

namespace lintas {

// A value a worker job fills in once; read it on the main thread after ready().
template <class T>
class Result {
public:
    [[nodiscard]] bool ready() const { return state_->ready.load(std::memory_order_acquire); }
    // Only once ready(); moves the value out.
    [[nodiscard]] T Take() { return std::move(*state_->value); }

private:
    friend class MediaWorker;
    struct State {
        std::optional<T> value;
        std::atomic<bool> ready{false};
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The frame routine's wait for a result. Keep it in a named variable and co_await that:
// GCC 12 destroys the temporaries of a co_await expression twice, which a capture holding
// the result's state does not survive.
template <class T>
[[nodiscard]] WaitUntil UntilReady(const Result<T>& result) {
    return WaitUntil([result] { return result.ready(); });
}

class MediaWorker {
public:
    MediaWorker() = default;
    ~MediaWorker() { thread_.CancelPending(); }
    MediaWorker(const MediaWorker&) = delete;
    MediaWorker& operator=(const MediaWorker&) = delete;

    void Post(std::function<void()> job) { thread_.Post(std::move(job)); }

    // Runs `make` on the worker; the result is ready once it has returned.
    template <class F>
    auto Run(F make) -> Result<decltype(make())> {
        using T = decltype(make());
        Result<T> result;
        auto state = result.state_;
        Post([state, make = std::move(make)]() mutable {
            state->value.emplace(make());
            state->ready.store(true, std::memory_order_release);
        });
        return result;
    }

    // Drops the jobs not yet started (the one running finishes).
    void CancelPending() { thread_.CancelPending(); }

private:
    JobThread thread_;
};

}  // namespace lintas
