// Terrain chunks of the generated world, loaded the way a trip loads them: each chunk's load from
// request to integrated (worker read and parse, main-thread slices, render assets and physics
// colliders made, headless render device), the worst frame of a streaming step (the next chunk
// in while the previous one stays, then the previous one out) and the resident memory with two
// neighbouring chunks loaded.
//
// Every measurement runs in a forked child with a runtime of its own, so the asset catalog starts
// cold, as it does the first time a trip reaches a chunk, and the memory peak belongs to that one
// measurement. Depends on the app's Runtime (every module's systems and types) and the content
// folder the build generates.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/runtime.h"
#include "platform/core/frame_profile.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_runtime.h"
#include "platform/scene/scene_source.h"

namespace lintas {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kContent = LINTAS_CONTENT;

constexpr double kChunkLoadGoalMs = 300.0;
// A game frame at 60 frames per second: the paced loads wait out the rest of each frame, as a
// vsynced window would, so their totals are what a player waits.
constexpr std::chrono::microseconds kPacedFrame{16667};
constexpr std::chrono::microseconds kCoveredBudget = SceneRuntime::kCoveredSliceBudget;
constexpr double kFrameGoalMs = 16.0;
constexpr double kResidentGoalMiB = 1024.0;
// A trip steps a few frames after a load before it places the vehicle; the objects' Start and
// first drawn frame fall there.
constexpr int kSettleFrames = 3;
// Frames stepped with one chunk loaded and nothing loading: the cost of a plain frame.
constexpr int kIdleFrames = 30;
// A load that has not finished after this long is stuck, not slow.
constexpr std::chrono::seconds kStuckAfter{60};

// What one child measured; plain data, so it crosses the pipe as bytes.
struct Figures {
    double totalMs = 0;          // request to integrated (load) or the whole step (streaming)
    double mainMs = 0;           // sum of the frames' wall time
    double worstFrameMs = 0;     // wall clock: includes being preempted on a busy machine
    double worstFrameCpuMs = 0;  // the main thread's own work in that kind of frame
    double readMs = 0;           // read, parse and plan alone, as the worker does it
    double unloadMs = 0;
    double worstUnloadFrameMs = 0;  // streaming: the worst frame after the unload request
    double idleFrameMs = 0;         // streaming: mean frame with only the first chunk, no load
    double frames = 0;
    double buildFrames = 0;  // frames in which the load's progress moved: main-thread slices
    double objects = 0;
    double rssMiB = 0;  // VmRSS with both chunks of a streaming step loaded
    double hwmMiB = 0;  // VmHWM of the child at the end
    double logErrors = 0;
    // Where the worst frame's main-thread time went: scene building, game update, physics,
    // render (as FrameProfile splits a frame).
    double worstBuildMs = 0, worstUpdateMs = 0, worstPhysicsMs = 0, worstRenderMs = 0;
    char error[512] = {};
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// VmRSS or VmHWM of this process, in MiB; 0 when /proc cannot tell.
double StatusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    }
    return 0.0;
}

void SetError(Figures& figures, const std::string& text) {
    std::snprintf(figures.error, sizeof figures.error, "%s", text.c_str());
}

// Steps the runtime one frame at a time and keeps the frames' real cost.
class FrameClock {
public:
    explicit FrameClock(Runtime& runtime, bool paced = false) : runtime_(runtime), paced_(paced) {}

    void Step() {
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        FrameProfile::Reset();
        runtime_.Step();
        const double ms = MsSince(start);
        sumMs_ += ms;
        if (ms > worstMs_) {
            worstParts_ = {FrameProfile::Milliseconds(FramePart::kSceneBuild),
                           FrameProfile::Milliseconds(FramePart::kGameUpdate),
                           FrameProfile::Milliseconds(FramePart::kPhysics),
                           FrameProfile::Milliseconds(FramePart::kRender)};
        }
        worstMs_ = std::max(worstMs_, ms);
        worstCpuMs_ = std::max(worstCpuMs_, ThreadCpuMs() - cpuStart);
        ++frames_;
        if (paced_) std::this_thread::sleep_until(start + kPacedFrame);
    }

    // Steps until the operation is done; false when it never finishes.
    bool StepUntilDone(const AsyncOperation& op) {
        const Clock::time_point giveUp = Clock::now() + kStuckAfter;
        while (!op.isDone() && Clock::now() < giveUp) {
            const float before = op.progress();
            Step();
            if (op.progress() != before) ++buildFrames_;
        }
        return op.isDone();
    }

    [[nodiscard]] double worstMs() const { return worstMs_; }

    void Report(Figures& figures) const {
        figures.mainMs = sumMs_;
        figures.worstFrameMs = worstMs_;
        figures.worstFrameCpuMs = worstCpuMs_;
        std::tie(figures.worstBuildMs, figures.worstUpdateMs, figures.worstPhysicsMs,
                 figures.worstRenderMs) = worstParts_;
        figures.frames = frames_;
        figures.buildFrames = buildFrames_;
    }

private:
    Runtime& runtime_;
    bool paced_;
    int buildFrames_ = 0;
    double sumMs_ = 0;
    double worstMs_ = 0;
    double worstCpuMs_ = 0;
    std::tuple<double, double, double, double> worstParts_{};
    int frames_ = 0;
};

// A headless run of the game with every class the terrain files name, its profile in a folder
// of its own.
class BenchRuntime {
public:
    BenchRuntime()
        : data_(fs::temp_directory_path() / fmt::format("lintas-terrain-bench-{}", getpid())),
          runtime_(Config(data_)) {}
    ~BenchRuntime() {
        std::error_code ignored;
        fs::remove_all(data_, ignored);
    }

    Runtime& get() {
        return runtime_;
    }

private:
    static RuntimeConfig Config(const fs::path& data) {
        RuntimeConfig config;
        config.headless = true;
        config.data = data;
        return config;
    }

    fs::path data_;
    Runtime runtime_;
};

// The first error logged since line `since`, or the operation's own error.
std::string FirstError(const AsyncOperation& op, std::uint64_t since, double& errorCount) {
    std::string first = op.failed() ? op.error() : std::string();
    for (const LogLine& line : Log::Since(since)) {
        if (line.level != LogLevel::Error) continue;
        errorCount += 1;
        if (first.empty()) first = line.text;
    }
    return first;
}

Figures MeasureChunkLoad(const std::string& chunk, bool paced) {
    Figures figures;
    BenchRuntime bench;
    FrameClock frames(bench.get(), paced);
    const std::uint64_t logStart = Log::lastNumber();

    // A trip loads every chunk behind its loading screen or black fade, with the covered
    // budget; the back-to-back figure keeps the default one, to show the work itself.
    SliceBudgetRaise covered;
    if (paced) covered = SceneRuntime::RaiseSliceBudget(bench.get().world(), kCoveredBudget);
    const Clock::time_point start = Clock::now();
    AsyncOperation op = SceneManager::LoadSceneAsync(chunk, LoadSceneMode::Additive);
    const bool finished = frames.StepUntilDone(op);
    figures.totalMs = MsSince(start);
    frames.Report(figures);
    figures.objects = static_cast<double>(bench.get().world().objectCount());

    const std::string error = FirstError(op, logStart, figures.logErrors);
    if (!finished || op.failed()) {
        SetError(figures, finished ? error : "stuck");
        return figures;
    }
    const Clock::time_point readStart = Clock::now();
    PlanResult plan = ReadScenePlan(chunk);
    figures.readMs = MsSince(readStart);
    figures.hwmMiB = StatusMiB("VmHWM");
    figures.rssMiB = StatusMiB("VmRSS");
    return figures;
}

Figures MeasureStreamingStep(const std::string& from, const std::string& to) {
    Figures figures;
    BenchRuntime bench;
    Runtime& runtime = bench.get();
    FrameClock setup(runtime);
    AsyncOperation first = SceneManager::LoadSceneAsync(from, LoadSceneMode::Additive);
    if (!setup.StepUntilDone(first) || first.failed()) {
        SetError(figures, fmt::format("{} did not load: {}", from,
                                      first.isDone() ? first.error() : "stuck"));
        return figures;
    }
    for (int i = 0; i < kSettleFrames; ++i) setup.Step();
    FrameClock idle(runtime);
    for (int i = 0; i < kIdleFrames; ++i) idle.Step();
    Figures idlePart;
    idle.Report(idlePart);
    figures.idleFrameMs = idlePart.mainMs / kIdleFrames;

    FrameClock frames(runtime);
    const std::uint64_t logStart = Log::lastNumber();
    const Clock::time_point start = Clock::now();
    SliceBudgetRaise covered = SceneRuntime::RaiseSliceBudget(runtime.world(), kCoveredBudget);
    AsyncOperation next = SceneManager::LoadSceneAsync(to, LoadSceneMode::Additive);
    const bool loaded = frames.StepUntilDone(next);
    covered = SliceBudgetRaise();  // the unload runs in the open, as in a trip
    for (int i = 0; i < kSettleFrames; ++i) frames.Step();
    figures.rssMiB = StatusMiB("VmRSS");
    figures.objects = static_cast<double>(runtime.world().objectCount());
    const std::string error = FirstError(next, logStart, figures.logErrors);
    if (!loaded || next.failed()) {
        SetError(figures, fmt::format("{} did not load: {}", to, loaded ? error : "stuck"));
        return figures;
    }

    const double worstLoadFrameMs = frames.worstMs();
    const Clock::time_point unloadStart = Clock::now();
    FrameClock unloadFrames(runtime);
    AsyncOperation unload = SceneManager::UnloadSceneAsync(from);
    unloadFrames.StepUntilDone(unload);
    for (int i = 0; i < kSettleFrames; ++i) unloadFrames.Step();
    figures.unloadMs = MsSince(unloadStart);
    figures.totalMs = MsSince(start);
    Figures unloadPart;
    unloadFrames.Report(unloadPart);
    frames.Report(figures);
    figures.worstUnloadFrameMs = unloadPart.worstFrameMs;
    if (unloadPart.worstFrameMs > worstLoadFrameMs) {
        figures.worstBuildMs = unloadPart.worstBuildMs;
        figures.worstUpdateMs = unloadPart.worstUpdateMs;
        figures.worstPhysicsMs = unloadPart.worstPhysicsMs;
        figures.worstRenderMs = unloadPart.worstRenderMs;
    }
    figures.worstFrameMs = std::max(worstLoadFrameMs, unloadPart.worstFrameMs);
    figures.worstFrameCpuMs = std::max(figures.worstFrameCpuMs, unloadPart.worstFrameCpuMs);
    figures.mainMs += unloadPart.mainMs;
    figures.frames += unloadPart.frames;
    figures.hwmMiB = StatusMiB("VmHWM");
    return figures;
}

// Every chunk in turn, each loaded beside the one before, which then goes: the catalog keeps
// every asset for the run, so this is the resident memory at the end of the longest trip.
Figures MeasureEveryChunk(const std::vector<std::string>& chunks) {
    Figures figures;
    BenchRuntime bench;
    FrameClock frames(bench.get());
    const Clock::time_point start = Clock::now();
    const std::string* previous = nullptr;
    for (const std::string& chunk : chunks) {
        AsyncOperation load = SceneManager::LoadSceneAsync(chunk, LoadSceneMode::Additive);
        if (!frames.StepUntilDone(load) || load.failed()) {
            SetError(figures, fmt::format("{} did not load: {}", chunk,
                                          load.isDone() ? load.error() : "stuck"));
            return figures;
        }
        figures.rssMiB = StatusMiB("VmRSS");
        if (previous) frames.StepUntilDone(SceneManager::UnloadSceneAsync(*previous));
        previous = &chunk;
    }
    figures.totalMs = MsSince(start);
    frames.Report(figures);
    figures.hwmMiB = StatusMiB("VmHWM");
    figures.objects = static_cast<double>(bench.get().world().objectCount());
    return figures;
}

// Runs `measure` in a child process and hands back what it measured.
Figures InChild(const std::function<Figures()>& measure) {
    Figures figures;
    int fds[2];
    if (pipe(fds) != 0) {
        SetError(figures, "no pipe to a child");
        return figures;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // The parent has parsed every terrain file to find the steps; the heap it freed would
    // reach the child as shared copy-on-write pages, and each first write the child makes
    // into one faults and flushes the TLBs of its worker threads' cores. No game process
    // pays that: it doubled the cost of placing a chunk's colliders. Hand the pages back.
    malloc_trim(0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Log::SetEcho(false);
        FrameProfile::SetEnabled(true);
        Figures measured = measure();
        const ssize_t written = write(fds[1], &measured, sizeof measured);
        _exit(written == static_cast<ssize_t>(sizeof measured) ? 0 : 1);
    }
    close(fds[1]);
    ssize_t got = 0;
    if (child > 0) {
        auto* bytes = reinterpret_cast<char*>(&figures);
        for (ssize_t n; got < static_cast<ssize_t>(sizeof figures) &&
                        (n = read(fds[0], bytes + got, sizeof figures - got)) > 0;)
            got += n;
    }
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (child < 0 || got != static_cast<ssize_t>(sizeof figures)) {
        figures = Figures{};
        SetError(figures, child < 0 ? std::string("fork failed")
                          : WIFSIGNALED(status)
                              ? fmt::format("child died of signal {}", WTERMSIG(status))
                              : "child sent no figures");
    }
    return figures;
}

// Terrain scenes in the content folder, in chunk order.
std::vector<std::string> Chunks() {
    std::vector<int> numbers;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(kContent / "scenes", missing)) {
        const std::string file = entry.path().filename().string();
        int number = 0;
        if (std::sscanf(file.c_str(), "Terrain%d.scene.json", &number) == 1)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> names;
    for (int n : numbers) names.push_back(fmt::format("Terrain{}", n));
    return names;
}

void CollectNextScenes(const nlohmann::json& object, std::set<std::string>& next) {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
        if (component.value("class", "") != "SceneLoader") continue;
        const auto& fields = component.value("fields", nlohmann::json::object());
        if (fields.contains("nextScene")) next.insert(fields["nextScene"].get<std::string>());
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        CollectNextScenes(child, next);
}

// Each chunk's streaming triggers name the chunks beside it: one step per trigger.
std::vector<std::pair<std::string, std::string>> StreamingSteps(
    const std::vector<std::string>& chunks) {
    std::vector<std::pair<std::string, std::string>> steps;
    for (const std::string& chunk : chunks) {
        std::ifstream file(kContent / "scenes" / (chunk + ".scene.json"));
        const nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
        if (scene.is_discarded()) {
            Log::Error(
                fmt::format("{}: not readable as a scene, no streaming steps from it", chunk));
            continue;
        }
        std::set<std::string> next;
        for (const auto& root : scene.value("objects", nlohmann::json::array()))
            if (root.value("name", "") == "Streaming") CollectNextScenes(root, next);
        for (const std::string& to : next) steps.emplace_back(chunk, to);
    }
    return steps;
}

struct Outcome {
    std::string name;
    Figures figures;
};
std::vector<Outcome> loads;
std::vector<Outcome> pacedLoads;
std::vector<Outcome> streams;

void Publish(benchmark::State& state, const Figures& figures) {
    state.SetIterationTime(figures.totalMs / 1e3);
    state.counters["main_ms"] = figures.mainMs;
    state.counters["worst_frame_ms"] = figures.worstFrameMs;
    state.counters["worst_frame_cpu_ms"] = figures.worstFrameCpuMs;
    state.counters["frames"] = figures.frames;
    state.counters["build_frames"] = figures.buildFrames;
    state.counters["objects"] = figures.objects;
    state.counters["rss_MiB"] = figures.rssMiB;
    state.counters["hwm_MiB"] = figures.hwmMiB;
}

// Back to back: the work itself. Paced: frames of 60 per second, what a player waits.
void LoadBench(benchmark::State& state, const std::string& chunk, bool paced) {
    const std::string name = chunk + (paced ? " at 60 fps" : "");
    for (auto _ : state) {
        Figures figures = InChild([&] { return MeasureChunkLoad(chunk, paced); });
        (paced ? pacedLoads : loads).push_back({name, figures});
        if (figures.error[0]) {
            state.SkipWithError(figures.error);
            return;
        }
        Publish(state, figures);
        state.counters["read_ms"] = figures.readMs;
        fmt::print(
            "{}: loaded in {:.1f} ms over {:.0f} frames ({:.0f} building; main thread "
            "{:.1f} ms, worst frame {:.1f} ms wall / {:.1f} ms cpu), read+parse alone "
            "{:.1f} ms, {:.0f} objects\n",
            name, figures.totalMs, figures.frames, figures.buildFrames, figures.mainMs,
            figures.worstFrameMs, figures.worstFrameCpuMs, figures.readMs, figures.objects);
    }
}

void StreamBench(benchmark::State& state, const std::string& from, const std::string& to) {
    const std::string name = from + " -> " + to;
    for (auto _ : state) {
        Figures figures = InChild([&] { return MeasureStreamingStep(from, to); });
        streams.push_back({name, figures});
        if (figures.error[0]) {
            state.SkipWithError(figures.error);
            return;
        }
        Publish(state, figures);
        state.counters["unload_ms"] = figures.unloadMs;
        state.counters["worst_unload_frame_ms"] = figures.worstUnloadFrameMs;
        state.counters["idle_frame_ms"] = figures.idleFrameMs;
        fmt::print(
            "{}: step {:.1f} ms over {:.0f} frames, worst frame {:.1f} ms wall / {:.1f} ms "
            "cpu (building {:.1f}, update {:.1f}, physics {:.1f}, render {:.1f}; unload's "
            "worst {:.1f} ms, plain frame before {:.1f} ms), unload {:.1f} ms, both loaded "
            "VmRSS {:.0f} MiB, VmHWM {:.0f} MiB\n",
            name, figures.totalMs, figures.frames, figures.worstFrameMs, figures.worstFrameCpuMs,
            figures.worstBuildMs, figures.worstUpdateMs, figures.worstPhysicsMs,
            figures.worstRenderMs, figures.worstUnloadFrameMs, figures.idleFrameMs,
            figures.unloadMs, figures.rssMiB, figures.hwmMiB);
    }
}

void EveryChunkBench(benchmark::State& state, const std::vector<std::string>& chunks) {
    for (auto _ : state) {
        Figures figures = InChild([&] { return MeasureEveryChunk(chunks); });
        if (figures.error[0]) {
            state.SkipWithError(figures.error);
            return;
        }
        Publish(state, figures);
        fmt::print(
            "every chunk in turn: {:.0f} ms over {:.0f} frames, worst frame {:.1f} ms, "
            "VmRSS with the last two loaded {:.0f} MiB, VmHWM {:.0f} MiB\n",
            figures.totalMs, figures.frames, figures.worstFrameMs, figures.rssMiB, figures.hwmMiB);
    }
}

const Outcome* Worst(const std::vector<Outcome>& outcomes, double Figures::*field) {
    const Outcome* worst = nullptr;
    for (const Outcome& o : outcomes)
        if (!o.figures.error[0] && (!worst || o.figures.*field > worst->figures.*field)) worst = &o;
    return worst;
}

void PrintVerdict(const char* what, const Outcome* worst, double Figures::*field, double goal,
                  const char* unit) {
    if (!worst) return;
    const double value = worst->figures.*field;
    fmt::print("{}: worst {:.1f} {} ({}), goal under {:.0f} {}: {}\n", what, value, unit,
               worst->name, goal, unit, value < goal ? "met" : "MISSED");
}

void PrintSummary() {
    for (const auto* list : {&loads, &pacedLoads, &streams})
        for (const Outcome& o : *list)
            if (o.figures.error[0]) fmt::print("did not run: {}: {}\n", o.name, o.figures.error);
    const auto ran = [](const std::vector<Outcome>& list) {
        return std::count_if(list.begin(), list.end(), [](auto& o) { return !o.figures.error[0]; });
    };
    fmt::print("\nchunk loads run {} of {}, paced {} of {}, streaming steps {} of {}\n", ran(loads),
               loads.size(), ran(pacedLoads), pacedLoads.size(), ran(streams), streams.size());
    PrintVerdict("chunk load", Worst(loads, &Figures::totalMs), &Figures::totalMs, kChunkLoadGoalMs,
                 "ms");
    PrintVerdict("chunk load at 60 fps", Worst(pacedLoads, &Figures::totalMs), &Figures::totalMs,
                 kChunkLoadGoalMs, "ms");
    PrintVerdict("streaming frame (wall)", Worst(streams, &Figures::worstFrameMs),
                 &Figures::worstFrameMs, kFrameGoalMs, "ms");
    PrintVerdict("streaming frame (cpu)", Worst(streams, &Figures::worstFrameCpuMs),
                 &Figures::worstFrameCpuMs, kFrameGoalMs, "ms");
    PrintVerdict("two chunks VmRSS", Worst(streams, &Figures::rssMiB), &Figures::rssMiB,
                 kResidentGoalMiB, "MiB");
    PrintVerdict("two chunks VmHWM", Worst(streams, &Figures::hwmMiB), &Figures::hwmMiB,
                 kResidentGoalMiB, "MiB");
}

void RegisterBenchmarks() {
    const std::vector<std::string> chunks = Chunks();
    if (chunks.empty())
        Log::Error(fmt::format("No terrain scenes in {}: build the content target first",
                               (kContent / "scenes").string()));
    for (bool paced : {false, true})
        for (const std::string& chunk : chunks)
            benchmark::RegisterBenchmark(
                ((paced ? "BM_LoadChunkPaced/" : "BM_LoadChunk/") + chunk).c_str(), LoadBench,
                chunk, paced)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    for (const auto& [from, to] : StreamingSteps(chunks))
        benchmark::RegisterBenchmark(("BM_StreamStep/" + from + "_to_" + to).c_str(), StreamBench,
                                     from, to)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EveryChunkInTurn", EveryChunkBench, chunks)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace lintas

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    lintas::RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lintas::PrintSummary();
    return 0;
}
