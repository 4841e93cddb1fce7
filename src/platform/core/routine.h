// Frame routines as C++20 coroutines. A component starts one with StartCoroutine(MyRoutine());
// it runs at once up to its first wait, then the world resumes it:
//
//   Routine Blink() {
//       while (on) {
//           Tint(yellow);
//           co_await WaitForSeconds(0.2f);  // game (scaled) time
//           Tint(rest);
//           co_await NextFrame{};           // after the next frame's Update
//       }
//       co_await EndOfFrame{};              // after this frame's rendering
//       co_await WaitUntil([&] { return ready; });
//       co_await OtherRoutine();            // runs it to its end, then carries on
//   }
//
// Routines belong to their component and end when its object is deactivated or destroyed,
// or when stopped by handle or by name. Depends on the standard library only; the scheduler
// is in world.cpp.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace lintas {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, Seconds, RealtimeSeconds, Until, While };
    Kind kind = Kind::NextFrame;
    float seconds = 0.f;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle child;  // a nested routine to run before this one goes on

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // logs the error; the routine ends
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Other();` inside a routine runs Other as a nested step.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept { parent.promise().child = Release(); }
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; stays harmless once the routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after Update of the next frame.
struct NextFrame : detail::WaitAwaiter {
    NextFrame() : WaitAwaiter{{RoutineWait::Kind::NextFrame}} {}
};

// Resumes after this frame has been rendered, before objects are destroyed.
struct EndOfFrame : detail::WaitAwaiter {
    EndOfFrame() : WaitAwaiter{{RoutineWait::Kind::EndOfFrame}} {}
};

// Resumes at the first frame whose game time has moved on by `seconds` (scaled time).
struct WaitForSeconds : detail::WaitAwaiter {
    explicit WaitForSeconds(float seconds) : WaitAwaiter{{RoutineWait::Kind::Seconds, seconds}} {}
};

// As WaitForSeconds, in unscaled time.
struct WaitForSecondsRealtime : detail::WaitAwaiter {
    explicit WaitForSecondsRealtime(float seconds)
        : WaitAwaiter{{RoutineWait::Kind::RealtimeSeconds, seconds}} {}
};

// Resumes at the first frame (from the next on) at which the predicate holds.
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(std::function<bool()> predicate)
        : WaitAwaiter{{RoutineWait::Kind::Until, 0.f, std::move(predicate)}} {}
};

// Resumes at the first frame (from the next on) at which the predicate no longer holds.
struct WaitWhile : detail::WaitAwaiter {
    explicit WaitWhile(std::function<bool()> predicate)
        : WaitAwaiter{{RoutineWait::Kind::While, 0.f, std::move(predicate)}} {}
};

}  // namespace lintas
