// async_operation.h - the handle of a scene load or unload in progress.
// Depends on: the standard library. Copies share one operation: the game keeps one in a field
// and polls it from a frame routine; the scene runtime advances it once a frame.
#pragma once

#include <memory>
#include <string>

namespace lintas {

struct AsyncOperationState {
    float progress = 0.f;
    bool done = false;
    std::string error;  // empty unless the operation failed
};

class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<AsyncOperationState> state)
        : state_(std::move(state)) {}

    // 0 when nothing has happened yet, 1 once the scene is in; a failed load stops short of 1.
    [[nodiscard]] float progress() const { return state_ ? state_->progress : 0.f; }
    // True once the operation ended, whether it succeeded or failed.
    [[nodiscard]] bool isDone() const { return state_ && state_->done; }
    [[nodiscard]] bool failed() const { return state_ && !state_->error.empty(); }
    // The failure in one line naming the file and the place in it; empty on success.
    [[nodiscard]] const std::string& error() const {
        static const std::string none;
        return state_ ? state_->error : none;
    }
    // An operation was started (a default handle refers to none).
    [[nodiscard]] bool IsValid() const { return state_ != nullptr; }

private:
    std::shared_ptr<AsyncOperationState> state_;
};

}  // namespace lintas
