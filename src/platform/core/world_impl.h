// World internals shared by its source files: per-hook component lists, the start queue,
// destruction queues, the routine scheduler's entries and delayed calls. Not for use outside
// src/platform/core.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/world.h"

namespace lintas {

// Float sums of 1/60 land a hair under round numbers; times this close count as reached.
inline constexpr double kTimeSlack = 1e-6;

// Components that override one hook, in enable order. Removal during a pass leaves a hole
// that is compacted after the pass; additions during a pass wait for the next one.
struct World::HookList {
    int which = 0;  // index into Component::hookSlot_
    std::vector<Component*> items;
    bool holes = false;

    void Add(Component& c) {
        if (c.hookSlot_[which] >= 0) return;
        c.hookSlot_[which] = static_cast<int>(items.size());
        items.push_back(&c);
    }
    void Remove(Component& c) {
        int slot = c.hookSlot_[which];
        if (slot < 0) return;
        items[static_cast<std::size_t>(slot)] = nullptr;
        c.hookSlot_[which] = -1;
        holes = true;
    }
    template <class F>
    void Run(F&& call) {
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = items[i];
            if (c && c->started_) call(*c);
        }
        Compact();
    }
    void Compact() {
        if (!holes) return;
        std::size_t w = 0;
        for (Component* c : items) {
            if (!c) continue;
            c->hookSlot_[which] = static_cast<int>(w);
            items[w++] = c;
        }
        items.resize(w);
        holes = false;
    }
};

struct World::RoutineEntry {
    std::uint64_t id = 0;
    HandleTable::Id owner;
    std::string name;
    std::vector<Routine::Handle> stack;  // innermost nested routine last
    RoutineWait wait;
    int readyFrame = 0;
    double wakeTime = 0.0;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

struct World::InvokeEntry {
    HandleTable::Id owner;
    std::string operation;
    double due = 0.0;
    float period = 0.f;  // 0 for a single call
    bool cancelled = false;
};

struct World::Impl {
    HookList fixedUpdate{0}, update{1}, lateUpdate{2};
    std::vector<HandleTable::Id> pendingStarts;
    std::vector<HandleTable::Id> destroyQueue;
    struct Delayed {
        HandleTable::Id target;
        double due;
    };
    std::vector<Delayed> delayedDestroys;
    std::unordered_map<std::string, std::vector<GameObject*>> tags;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::uint64_t nextRoutineId = 0;
    std::vector<InvokeEntry> invokes;
    std::vector<EngineSystem*> systems;
    int suspendAwake = 0;  // > 0 while a clone is being built
    bool stepping = false;
    bool inEndOfFrame = false;
};

template <class T>
T* Resolve(HandleTable::Id id) {
    return dynamic_cast<T*>(HandleTable::Resolve(id));
}

}  // namespace lintas
