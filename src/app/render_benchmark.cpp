// The seed is fixed unless one is given, so the scouting run and the rendered run drive the
// same route; the rendered run still starts drawing early if its step comes sooner.
#include "app/render_benchmark.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/app.h"
#include "app/autopilot.h"
#include "app/benchmark.h"
#include "app/frame_stats.h"
#include "app/runtime.h"
#include "app/trip_probe.h"
#include "platform/core/random.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

// Plays the same trip twice and reports what the drawn frames cost. The first pass only steps the
// game until streaming begins and hands back that frame's index; the second replays the drive with
// the same seed, starts drawing shortly before that index and samples each drawn frame. The
// samples are then grouped by streaming step and turned into text with two goals. The random
// generator, the frame profile and the scene list are reached through static calls, so each pass
// seeds before building its runtime and destroys that runtime before the next begins.
constexpr std::uint32_t kSeed = 1;
// The product is 72000 frames at 60 a second; a scouting run that reaches it without streaming
// ends with an error.
constexpr int kMaxScoutFrames = 60 * 60 * 20;  // twenty minutes of game time
constexpr int kLeadInFrames = 600;              // rendered before the step
constexpr int kTailFrames = 300;                // rendered after it
constexpr int kWarmUpFrames = 30;               // the GPU's first frames upload what is in view
// Only decides the wording of the report's second goal; going over it doesn't change the exit
// code.
constexpr int kMaxDrawCalls = 150;

// The trip's frames with the autopilot engaged once the vehicle exists.
class Trip {
public:
    explicit Trip(Runtime& runtime) : runtime_(runtime), probe_(runtime.world()) {}

    std::string Start() { return StartBenchmarkTrip(runtime_); }
    // The autopilot is checked after the frame has run, so it first steers in the frame after the
    // probe reports driving. The check is repeated each frame, so an autopilot found off while
    // driving is engaged again.
    FrameTime Step() {
        const FrameTime time = TimedStep(runtime_);
        if (probe_.driving() && !runtime_.autopilot().on()) runtime_.autopilot().SetOn(true);
        return time;
    }
    [[nodiscard]] bool streaming() const { return probe_.streaming(); }
    [[nodiscard]] bool over() const {
        return runtime_.quitRequested() || probe_.finished() || probe_.inSea();
    }

private:
    Runtime& runtime_;
    TripProbe probe_;
};

// Loads finish each frame until the drawing starts, so the scouting run and the rendered run
// drive the same frames up to there; from then on loads are sliced, as in play.
RuntimeConfig BenchmarkConfig(const Options& options, const std::filesystem::path& data) {
    RuntimeConfig config;
    // Holds for the rendered pass too: it starts headless, and RecordRenderedRun switches to
    // offscreen drawing later.
    config.headless = true;
    config.finishLoadsEachFrame = true;
    config.data = data;
    config.content = options.content;  // the built map unless other scenes are given
    return config;
}

std::filesystem::path FreshDataFolder(const char* pass) {
    // The process id keeps benchmarks running side by side apart, and the pass name separates the
    // two passes of one process.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       fmt::format("lintas-render-benchmark-{}-{}", ::getpid(), pass);
    // Clears what an earlier process with the same id may have left, so a pass never starts from
    // an old profile.
    std::filesystem::remove_all(data);
    return data;
}

// Frames from the start of the drive to the first streaming step, headless.
std::optional<int> ScoutFirstStep(const Options& options, std::string& error) {
    // Seeding comes before the runtime is built and the scene loaded, so random numbers drawn
    // there are repeated in the second pass as well.
    Random::InitState(options.seed.value_or(kSeed));
    const std::filesystem::path data = FreshDataFolder("scout");
    std::optional<int> found;
    {
        // The inner block destroys the runtime before its data folder is deleted below.
        Runtime runtime(BenchmarkConfig(options, data));
        LoadStartScene();
        Trip trip(runtime);
        error = trip.Start();
        // Counts from the first step after Start, just as RecordRenderedRun does, so the index
        // found here means the same frame there.
        for (int frame = 0; error.empty() && frame < kMaxScoutFrames && !trip.over(); ++frame) {
            trip.Step();
            if (trip.streaming()) {
                found = frame;
                break;
            }
        }
        // A failure from Start keeps its own message; this one is for a trip that ran but ended or
        // hit the frame cap first.
        if (error.empty() && !found) error = "the trip met no streaming step";
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return found;
}

RenderedFrame Sample(const FrameTime& time, RenderSystem& render, int step) {
    RenderedFrame frame;
    frame.wallMs = time.wallMs;
    frame.cpuMs = time.cpuMs;
    // Reads the profile's current totals, so it must run after the frame's step and before the
    // next Reset.
    for (size_t i = 0; i < frame.partMs.size(); ++i)
        frame.partMs[i] = FrameProfile::Milliseconds(FramePart(i));
    frame.device = render.pipeline().stats().device;
    frame.step = step;
    return frame;
}

struct RecordedRun {
    // A frame's step value indexes stepNames; -1 refers to none.
    std::vector<RenderedFrame> frames;
    std::vector<std::string> stepNames;
};

std::string SceneAdded(const std::vector<std::string>& before) {
    // Returns the first loaded scene whose name wasn't there before, even if several arrived, and
    // an empty string when none did.
    for (const SceneHandle& scene : SceneManager::loadedScenes())
        if (std::find(before.begin(), before.end(), scene.name()) == before.end())
            return scene.name();
    return {};
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const SceneHandle& scene : SceneManager::loadedScenes()) names.push_back(scene.name());
    return names;
}

// Headless up to the lead-in, then every frame on the GPU through the step and the tail.
RecordedRun RecordRenderedRun(Runtime& runtime, int stepFrame, std::string& error) {
    RecordedRun run;
    Trip trip(runtime);
    error = trip.Start();
    if (!error.empty()) return run;
    // A step scouted at frame 1000 gives 400; one at frame 250 would give -350 and is raised to 0.
    const int renderFrom = std::max(0, stepFrame - kLeadInFrames);
    bool rendering = false, inStep = false;
    int tailLeft = kTailFrames;
    std::vector<std::string> scenes = SceneNames();
    for (int frame = 0; !trip.over(); ++frame) {
        // Here streaming() still tells of the previous step, so a step that comes early starts the
        // drawing one frame after it began.
        if (!rendering && (frame >= renderFrom || trip.streaming())) {
            if (!runtime.RenderEveryFrameOffscreen()) {
                error = "no GPU frames offscreen";
                return run;
            }
            runtime.SetFinishLoadsEachFrame(false);
            FrameProfile::SetEnabled(true);
            rendering = true;
        }
        // Without the reset a frame's parts would include the time of the frames before it.
        FrameProfile::Reset();
        const FrameTime time = trip.Step();
        const bool streaming = trip.streaming();
        // A step opens without a name and takes that of the first scene seen to arrive in a later
        // streaming frame.
        if (streaming && !run.stepNames.empty() && run.stepNames.back().empty())
            run.stepNames.back() = SceneAdded(scenes);
        // Refreshed every frame, drawn or not, so the comparison above spans a single step of the
        // game.
        scenes = SceneNames();
        if (!rendering) continue;
        // Only the change from not streaming to streaming opens a step: no, yes, yes, no is
        // recorded as -1, 0, 0, -1.
        if (streaming && !inStep) run.stepNames.emplace_back();
        inStep = streaming;
        run.frames.push_back(Sample(time, runtime.render(), streaming ? int(run.stepNames.size()) - 1 : -1));
        // Only frames outside streaming use up the tail, and only once a step has been recorded. A
        // further step within the tail gets its own index, and the count then goes on from where
        // it stood.
        if (!run.stepNames.empty() && !streaming && --tailLeft <= 0) break;
    }
    // The early returns above come before the profile is enabled, so this one call covers each
    // path that turned it on.
    FrameProfile::SetEnabled(false);
    if (run.stepNames.empty()) error = "the trip ended before its first streaming step";
    return run;
}

struct Series {
    FrameStats stats;
    void Add(double value) { stats.Add(value, false); }
    [[nodiscard]] std::string Line(const char* what, const char* unit = "ms") const {
        return fmt::format("  {:<22} median {:9.3f}  p99 {:9.3f}  max {:9.3f} {}\n", what,
                           stats.median(), stats.Percentile(99.0), stats.max(), unit);
    }
};

// The figures of one group of frames (outside the steps, or one step).
struct GroupFigures {
    Series wall, cpu, update, physics, build, culling, submission, gl;
    Series draws, mainDraws, shadowDraws, skyDraws, uiDraws, triangles, shadowTriangles, textureKb, bufferKb;
    int frames = 0;

    void Add(const RenderedFrame& f) {
        // Looks up one part's milliseconds by its enum value, the same index Sample filled it
        // under.
        auto part = [&f](FramePart p) { return f.partMs[size_t(p)]; };
        ++frames;
        wall.Add(f.wallMs);
        cpu.Add(f.cpuMs);
        update.Add(part(FramePart::kGameUpdate));
        physics.Add(part(FramePart::kPhysics));
        build.Add(part(FramePart::kSceneBuild));
        culling.Add(part(FramePart::kCulling));
        // Culling is taken out of the render time so it isn't shown twice: 4.0 ms of rendering
        // with 1.5 ms of culling gives 2.5.
        submission.Add(part(FramePart::kRender) - part(FramePart::kCulling));
        gl.Add(part(FramePart::kGlCalls));
        draws.Add(f.device.allDrawCalls());
        mainDraws.Add(f.device.drawCalls);
        shadowDraws.Add(f.device.shadowDrawCalls);
        skyDraws.Add(f.device.otherDrawCalls);
        uiDraws.Add(f.device.uiDrawCalls);
        triangles.Add(double(f.device.triangles));
        shadowTriangles.Add(double(f.device.shadowTriangles));
        textureKb.Add(double(f.device.textureBytes) / 1024.0);
        bufferKb.Add(double(f.device.bufferBytes) / 1024.0);
    }

    [[nodiscard]] std::string Report() const {
        // Each line ranks its own series, so the medians or maxima of the parts need not add up to
        // the CPU line; they may come from different frames.
        return wall.Line("wall time") + cpu.Line("main-thread CPU") +
               update.Line("  game update") + physics.Line("  physics") +
               build.Line("  scene building") + culling.Line("  culling") +
               submission.Line("  submission") + gl.Line("  inside GL calls") +
               draws.Line("draw calls (all)", "") + mainDraws.Line("  main pass", "") +
               shadowDraws.Line("  shadow pass", "") + skyDraws.Line("  sky", "") +
               uiDraws.Line("  UI", "") +
               triangles.Line("triangles", "") + shadowTriangles.Line("shadow triangles", "") +
               textureKb.Line("texture uploads", "KiB") + bufferKb.Line("buffer uploads", "KiB");
    }
};

// A step's costliest frames, each with its parts: where a hitch comes from.
std::string WorstFrames(const std::vector<RenderedFrame>& frames, size_t from, int step) {
    // Holds pointers into the caller's vector, which sorts cheaply without copying frames.
    std::vector<const RenderedFrame*> inStep;
    for (size_t i = from; i < frames.size(); ++i)
        if (frames[i].step == step) inStep.push_back(&frames[i]);
    const size_t shown = std::min<size_t>(3, inStep.size());
    // Only the front places are put in order, costliest CPU first. With two frames in the step
    // both are shown, with none the text stays empty.
    std::partial_sort(inStep.begin(), inStep.begin() + long(shown), inStep.end(),
                      [](const RenderedFrame* a, const RenderedFrame* b) { return a->cpuMs > b->cpuMs; });
    std::string out;
    for (size_t i = 0; i < shown; ++i) {
        const RenderedFrame& f = *inStep[i];
        auto part = [&f](FramePart p) { return f.partMs[size_t(p)]; };
        out += fmt::format(
            "  worst: CPU {:.2f} ms, wall {:.2f}: update {:.2f}, physics {:.2f}, building {:.2f}, "
            "culling {:.2f}, submission {:.2f} (GL {:.2f}); {} draws, uploads {:.0f} + {:.0f} KiB\n",
            f.cpuMs, f.wallMs, part(FramePart::kGameUpdate), part(FramePart::kPhysics),
            part(FramePart::kSceneBuild), part(FramePart::kCulling),
            part(FramePart::kRender) - part(FramePart::kCulling), part(FramePart::kGlCalls),
            f.device.allDrawCalls(), double(f.device.textureBytes) / 1024.0,
            double(f.device.bufferBytes) / 1024.0);
    }
    return out;
}

}  // namespace

std::string RenderedFramesReport(const std::vector<RenderedFrame>& frames,
                                 const std::vector<std::string>& stepNames, int warmUp) {
    GroupFigures outside;
    std::vector<GroupFigures> steps(stepNames.size());
    int maxDraws = 0;
    // A negative warm-up counts as 0, and one longer than the recording leaves all groups empty.
    for (size_t i = size_t(std::max(0, warmUp)); i < frames.size(); ++i) {
        const RenderedFrame& f = frames[i];
        (f.step >= 0 && size_t(f.step) < steps.size() ? steps[size_t(f.step)] : outside).Add(f);
        // Taken over frames inside and outside the steps alike, after the warm-up.
        maxDraws = std::max(maxDraws, f.device.allDrawCalls());
    }
    std::string out = fmt::format("rendered frames outside streaming steps: {}\n{}",
                                  outside.frames, outside.Report());
    double worstRatio = 0.0;
    for (size_t i = 0; i < steps.size(); ++i) {
        out += fmt::format("streaming step {} ({}): {} frames\n{}", i + 1,
                           stepNames[i].empty() ? "?" : stepNames[i], steps[i].frames,
                           steps[i].Report());
        out += WorstFrames(frames, size_t(std::max(0, warmUp)), int(i));
        // Compares a step's single worst frame with the median outside: 12 ms against 5 ms gives
        // 2.40x, which misses the 2x goal. The highest ratio of the steps is kept.
        if (outside.frames > 0 && steps[i].frames > 0)
            worstRatio = std::max(worstRatio, steps[i].cpu.stats.max() / outside.cpu.stats.median());
    }
    auto verdict = [](bool met) { return met ? "met" : "missed"; };
    out += fmt::format("goal: every streaming-step frame at most 2x the median frame (CPU): {} "
                       "({:.2f}x)\n",
                       verdict(worstRatio <= 2.0), worstRatio);
    out += fmt::format("goal: at most {} draw calls a frame: {} (max {})\n", kMaxDrawCalls,
                       verdict(maxDraws <= kMaxDrawCalls), maxDraws);
    return out;
}

int RunRenderedBenchmark(const Options& options) {
    std::string error;
    const std::optional<int> stepFrame = ScoutFirstStep(options, error);
    if (!stepFrame) {
        std::printf("rendered benchmark not run: %s\n", error.c_str());
        return 1;
    }
    // Scouting has used up random numbers, so the generator goes back to the same start; otherwise
    // the route could differ and the scouted index would no longer fit.
    Random::InitState(options.seed.value_or(kSeed));
    const std::filesystem::path data = FreshDataFolder("render");
    int code = 0;
    {
        Runtime runtime(BenchmarkConfig(options, data));
        LoadStartScene();
        const RecordedRun run = RecordRenderedRun(runtime, *stepFrame, error);
        std::printf("first streaming step at drive frame %d; %d frames rendered, the first %d "
                    "left out as warm-up\n",
                    *stepFrame, int(run.frames.size()), kWarmUpFrames);
        // The first frame is part of the warm-up the report drops, so its upload cost is printed
        // here.
        if (!run.frames.empty())
            std::printf("first rendered frame: %.3f ms wall, %.1f KiB textures and %.1f KiB "
                        "buffers uploaded\n",
                        run.frames.front().wallMs,
                        double(run.frames.front().device.textureBytes) / 1024.0,
                        double(run.frames.front().device.bufferBytes) / 1024.0);
        std::fputs(RenderedFramesReport(run.frames, run.stepNames, kWarmUpFrames).c_str(), stdout);
        // Checked after printing, so a run cut short still shows the frames it got and then
        // returns 1. Missed goals leave the code at 0.
        if (!error.empty()) {
            std::printf("rendered benchmark incomplete: %s\n", error.c_str());
            code = 1;
        }
    }
    // The error code overload keeps a failed deletion from throwing, so cleanup can't change the
    // result.
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return code;
}

}  // namespace lintas
