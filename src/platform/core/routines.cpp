// The frame-routine scheduler and delayed calls by operation name.
#include <fmt/format.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world_impl.h"

namespace lintas {

// Leaves the entry in the list, marked done, for ResumeRoutines to erase. Setting done first makes
// a second call do nothing, so routineCount_ drops once per routine. A parent's frame gave up its
// child's handle when it awaited it, so destroying both frees each frame once.
void World::FinishRoutine(RoutineEntry& entry) {
    if (entry.done) return;
    entry.done = true;
    for (Routine::Handle h : entry.stack) h.destroy();
    entry.stack.clear();
    if (auto* owner = Resolve<Component>(entry.owner)) owner->routineCount_--;
}

// An empty routine or an inactive owner gives id 0, and a refused frame is destroyed along with
// the parameter. A valid id may belong to a routine that has already ended, if it ran through
// without waiting.
RoutineHandle World::StartRoutine(Component& owner, std::string name, Routine routine) {
    if (!routine) return {};
    if (!owner.gameObject_->activeInHierarchy_) {
        Log::Warning(fmt::format("Routine {}not started: '{}' is inactive",
                                 name.empty() ? "" : "'" + name + "' ", owner.name()));
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++impl_->nextRoutineId;
    entry->owner = owner.handle();
    entry->name = std::move(name);
    entry->stack.push_back(routine.Release());
    // Count and list entry must exist before the first run, or a routine that stops itself there
    // would not be found. The reference stays good if that run starts more routines: the vector
    // may move its pointers, but not the entries.
    owner.routineCount_++;
    RoutineEntry& ref = *entry;
    impl_->routines.push_back(std::move(entry));
    AdvanceRoutine(ref);
    return {ref.id};
}

// Runs the routine up to its next wait. A nested routine runs at once when awaited, and its
// parent goes on at once when it ends.
void World::AdvanceRoutine(RoutineEntry& entry) {
    // While this is set, StopRoutines only leaves a request, because destroying a coroutine that
    // is executing is undefined behaviour.
    entry.running = true;
    while (!entry.stack.empty()) {
        Routine::Handle h = entry.stack.back();
        h.resume();
        if (entry.stopRequested) break;
        if (h.done()) {
            h.destroy();
            entry.stack.pop_back();
            continue;
        }
        // Taking the handle out also clears it, so the parent's next wait is not mistaken for this
        // child again. If A awaits B, the stack goes from [A] to [A, B], then back to [A] when B
        // is done.
        if (Routine::Handle child = std::exchange(h.promise().child, {})) {
            entry.stack.push_back(child);
            continue;
        }
        entry.wait = std::move(h.promise().wait);
        // Waiting for EndOfFrame during Update of frame 10 gives readyFrame 10, so it resumes in
        // that frame; from within the end-of-frame pass it gives 11. Other waits give 11 too, even
        // WaitForSeconds(0).
        bool endOfFrameNow =
            entry.wait.kind == RoutineWait::Kind::EndOfFrame && !impl_->inEndOfFrame;
        entry.readyFrame = clock_.frameCount + (endOfFrameNow ? 0 : 1);
        if (entry.wait.kind == RoutineWait::Kind::Seconds)
            entry.wakeTime = clock_.time + entry.wait.seconds;
        else if (entry.wait.kind == RoutineWait::Kind::RealtimeSeconds)
            entry.wakeTime = clock_.unscaledTime + entry.wait.seconds;
        break;
    }
    entry.running = false;
    if (entry.stopRequested || entry.stack.empty()) FinishRoutine(entry);
}

// A null name and an id of 0 each mean no filter. Stopped entries are not erased here, since a
// routine may call this while ResumeRoutines is walking the list by index.
void World::StopRoutines(Component& owner, const std::string* name, std::uint64_t id) {
    if (owner.routineCount_ == 0) return;
    HandleTable::Id key = owner.handle();
    for (auto& entry : impl_->routines) {
        RoutineEntry& e = *entry;
        if (e.done || e.owner.slot != key.slot || e.owner.generation != key.generation) continue;
        if (name && e.name != *name) continue;
        if (id && e.id != id) continue;
        if (e.running)
            e.stopRequested = true;  // it is on the stack: finish once it yields
        else
            FinishRoutine(e);
    }
}

// Step calls this twice a frame: with false after the delayed calls, with true after rendering.
// The count is fixed up front, so routines started during the pass are left out; they have already
// run to their first wait.
void World::ResumeRoutines(bool endOfFrame) {
    auto& list = impl_->routines;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *list[i];
        if (e.done || e.running) continue;
        if ((e.wait.kind == RoutineWait::Kind::EndOfFrame) != endOfFrame) continue;
        if (clock_.frameCount < e.readyFrame) continue;
        switch (e.wait.kind) {
            case RoutineWait::Kind::Seconds:
                // The slack lets a wait end on the frame whose summed time falls a rounding error
                // short of wakeTime.
                if (clock_.time + kTimeSlack < e.wakeTime) continue;
                break;
            case RoutineWait::Kind::RealtimeSeconds:
                if (clock_.unscaledTime + kTimeSlack < e.wakeTime) continue;
                break;
            case RoutineWait::Kind::Until:
                if (!e.wait.predicate()) continue;
                break;
            case RoutineWait::Kind::While:
                if (e.wait.predicate()) continue;
                break;
            default:
                break;
        }
        AdvanceRoutine(e);
    }
    std::erase_if(list, [](const std::unique_ptr<RoutineEntry>& e) { return e->done; });
}

// ---- delayed calls ----------------------------------------------------------------------

void World::AddInvoke(Component& owner, std::string_view op, float delay, float period) {
    // RunInvokes uses the result of this same lookup without a null test, so unknown names must be
    // turned away here.
    if (!owner.type_->FindOperation(op)) {
        Log::Warning(fmt::format("Cannot call '{}' later: {} declares no such operation", op,
                                 owner.type_->name));
        return;
    }
    // A period of 0 or less means a single call. With delay 0, a call added in Update runs later
    // in the same frame; one added by another delayed call waits for the next.
    impl_->invokes.push_back({owner.handle(), std::string(op), clock_.time + delay, period});
    owner.invokeCount_++;
}

void World::CancelInvokes(Component& owner, const std::string* op) {
    if (owner.invokeCount_ == 0) return;
    HandleTable::Id key = owner.handle();
    for (InvokeEntry& e : impl_->invokes) {
        if (e.cancelled || e.owner.slot != key.slot || e.owner.generation != key.generation)
            continue;
        if (op && e.operation != *op) continue;
        e.cancelled = true;
        owner.invokeCount_--;
    }
}

// A single call is marked cancelled before it runs, so it no longer counts from inside its own
// operation; a repeating one still does.
bool World::HasInvoke(const Component& owner, const std::string* op) const {
    if (owner.invokeCount_ == 0) return false;
    HandleTable::Id key = owner.handle();
    for (const InvokeEntry& e : impl_->invokes) {
        if (e.cancelled || e.owner.slot != key.slot || e.owner.generation != key.generation)
            continue;
        if (!op || e.operation == *op) return true;
    }
    return false;
}

// A repeating call fires at most once a frame; its next time is counted from when it was
// due, so it keeps its rhythm.
void World::RunInvokes() {
    auto& list = impl_->invokes;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // With period 0.5 and due 2.0, a frame at 2.1 sets due to 2.5, not 2.6. After a long
        // frame, missed calls are caught up one per frame.
        if (list[i].cancelled || clock_.time + kTimeSlack < list[i].due) continue;
        auto* owner = Resolve<Component>(list[i].owner);
        if (!owner) {
            list[i].cancelled = true;
            continue;
        }
        // The name is copied and the entry updated before the call, because the operation may add
        // delayed calls and so reallocate the list.
        std::string op = list[i].operation;
        if (list[i].period > 0.f) {
            list[i].due += list[i].period;
        } else {
            list[i].cancelled = true;
            owner->invokeCount_--;
        }
        const OperationInfo* info = owner->type_->FindOperation(op);
        std::string error;
        if (info->makeRoutine) {
            Routine routine = info->makeRoutine(*owner, Arg{}, error);
            if (error.empty()) StartRoutine(*owner, op, std::move(routine));
        } else {
            info->call(*owner, Arg{}, error);
        }
        if (!error.empty())
            Log::Warning(fmt::format("Delayed call {}.{}: {}", owner->type_->name, op, error));
    }
    std::erase_if(list, [](const InvokeEntry& e) { return e.cancelled; });
}

}  // namespace lintas
