// Request dispatch, and the ops that run frames, change scenes and control the run.
#include "app/console.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/autopilot.h"
#include "app/console_request.h"
#include "app/runtime.h"
#include "platform/core/log.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

using nlohmann::json;

// A generous ceiling on one request's frames, so a typo cannot hang the run for a day.
constexpr int kMaxFramesPerRequest = 10'000'000;

// Only the text is lowered, so the suffix must be given in lower case: "Shot.PNG" matches ".png".
// The cast is needed because tolower is undefined for negative char values.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // Without this test the subtraction below would wrap round for a text shorter than the suffix.
    if (text.size() < suffix.size()) return false;
    text.remove_prefix(text.size() - suffix.size());
    return std::equal(text.begin(), text.end(), suffix.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// Shots land in the data folder's screenshot place and nowhere else: a plain picture name,
// which can name no folder, no profile file and nothing that is already there.
std::string ScreenshotNameProblem(const std::string& file) {
    // Must come first, because front() on an empty string is undefined.
    if (file.empty()) return "'file' must name the screenshot";
    if (file.find_first_of("/\\") != std::string::npos || file.front() == '.')
        return "'file' is a plain file name, without folders";
    if (!EndsWithNoCase(file, ".png") && !EndsWithNoCase(file, ".jpg") &&
        !EndsWithNoCase(file, ".jpeg"))
        return "'file' must end in .png or .jpg";
    // The error_code form does not throw; Handle catches only ConsoleError and JSON exceptions, so
    // a file system exception would pass through it.
    std::error_code error;
    if (std::filesystem::exists(ScreenCapture::ResolvePath(file), error))
        return fmt::format("a file named {} is there already; screenshots never overwrite", file);
    return {};
}

json FrameReply(const World& world) {
    return {{"frame", world.clock().frameCount}, {"time", world.clock().time}};
}

}  // namespace

// The handlers capture this console's address, so a copy of the table would still act on this
// object.
Console::Console(Runtime& runtime) : runtime_(runtime) {
    AddOps();
}

std::string Console::ErrorReply(std::string_view error) {
    return json{{"ok", false}, {"error", error}}.dump();
}

std::string Console::HandleLine(std::string_view line) {
    // With exceptions off, broken text gives a discarded value. Valid JSON that is not an object,
    // such as [1], is turned away by the same test.
    json request = json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded() || !request.is_object())
        return ErrorReply("a request is one JSON object per line");
    // dump() without an indent escapes line breaks inside strings, so the reply stays on one line.
    return Handle(request).dump();
}

// Looks up the handler by "op" and turns its ConsoleError or JSON exception into a reply with "ok"
// false. Whatever a handler did before throwing stays done, such as frames already run.
json Console::Handle(const json& request) {
    try {
        const std::string op = request::String(request, "op");
        auto it = ops_.find(op);
        if (it == ops_.end()) throw ConsoleError(fmt::format("unknown op '{}'", op));
        json reply = it->second(request);
        // Set here for every op, so a handler returns an object, even an empty one, and reports
        // failure only by throwing.
        reply["ok"] = true;
        return reply;
    } catch (const ConsoleError& e) {
        return {{"ok", false}, {"error", e.what()}};
    } catch (const json::exception& e) {
        return {{"ok", false}, {"error", fmt::format("bad request: {}", e.what())}};
    }
}

void Console::AddOps() {
    AddFrameOps();
    AddSceneOps();
    AddObjectOps();
    AddInputOps();
    AddPrefsOps();
    AddRunOps();
}

void Console::AddFrameOps() {
    ops_["frames"] = [this](const json& r) {
        const int n = request::WholeNumber(r, "n");
        // Zero is allowed and just reports the current frame and time.
        if (n < 0 || n > kMaxFramesPerRequest)
            throw ConsoleError(fmt::format("'n' must be from 0 to {}", kMaxFramesPerRequest));
        // A quit request ends the loop early, so the reply's frame number, not 'n', tells how far
        // the run got.
        for (int i = 0; i < n && !runtime_.quitRequested(); ++i) runtime_.Step();
        return FrameReply(runtime_.world());
    };
    ops_["seconds"] = [this](const json& r) {
        const double s = request::Number(r, "s");
        if (s < 0.0) throw ConsoleError("'s' must not be negative");
        World& world = runtime_.world();
        // With time standing still the loop below would never reach its target and would run to
        // the frame ceiling. Zero seconds needs no progress, so it passes.
        if (s > 0.0 && world.clock().timeScale <= 0.f)
            throw ConsoleError("game time stands still (time scale 0); use frames");
        // At 1/60 s a frame, half a second from time 0 takes 30 frames; a sum just under 0.5 does
        // not bring on a 31st.
        const double until = world.clock().time + s;
        // The same tolerance the clock uses: sums of 1/60 land a hair under round numbers.
        for (int i = 0; world.clock().time < until - 1e-5 && i < kMaxFramesPerRequest; ++i)
            runtime_.Step();
        // The frame ceiling can end the loop before the target, and the time in the reply shows
        // it.
        return FrameReply(world);
    };
}

void Console::AddSceneOps() {
    ops_["scenes"] = [](const json&) {
        json names = json::array();
        for (const SceneHandle& scene : SceneManager::loadedScenes()) names.push_back(scene.name());
        return json{{"scenes", names}};
    };
    ops_["load"] = [](const json& r) {
        const std::string scene = request::String(r, "scene");
        // Checked before the load is asked for, so a mistyped name comes back as an error reply
        // and the current scenes stay as they are.
        if (!SceneFolders::FindScene(scene))
            throw ConsoleError(fmt::format("no scene named '{}'", scene));
        SceneManager::LoadScene(scene);
        return json::object();
    };
}

void Console::AddRunOps() {
    ops_["log"] = [](const json& r) {
        const int since = r.contains("since") ? request::WholeNumber(r, "since") : 0;
        // The cast below would turn -1 into the largest 64-bit number.
        if (since < 0) throw ConsoleError("'since' must not be negative");
        json lines = json::array();
        for (const LogLine& line : Log::Since(static_cast<std::uint64_t>(since)))
            lines.push_back({{"n", line.n}, {"level", ToString(line.level)}, {"text", line.text}});
        return json{{"lines", lines}};
    };
    ops_["autopilot"] = [this](const json& r) {
        runtime_.autopilot().SetOn(request::Bool(r, "on"));
        // Read after the switch, so the reply shows the new state.
        return json{{"autopilot", runtime_.autopilot().Status()}};
    };
    // The frame is rendered and written before the reply, so a failure is the reply.
    ops_["screenshot"] = [this](const json& r) {
        const std::string file = request::String(r, "file");
        if (std::string problem = ScreenshotNameProblem(file); !problem.empty())
            throw ConsoleError(problem);
        // The same resolution as in the name check, so the path found free there is the one looked
        // for after the step.
        const std::string path = ScreenCapture::ResolvePath(file);
        if (!runtime_.RequestScreenshot(file))
            throw ConsoleError("no frame can be rendered for a screenshot on this machine");
        // The request alone writes nothing; this one step renders the frame, and game time moves
        // on with it where the clock runs.
        runtime_.Step();
        std::error_code error;
        // The name was free before the step, so a regular file here is the new shot.
        if (!std::filesystem::is_regular_file(path, error))
            throw ConsoleError(fmt::format("the screenshot {} could not be written", path));
        return json{{"file", path}, {"frame", runtime_.world().clock().frameCount}};
    };
    ops_["quit"] = [this](const json&) {
        // The console keeps its own flag beside the runtime's request; the loop in "frames"
        // watches the runtime's.
        quit_ = true;
        runtime_.RequestQuit();
        return json::object();
    };
}

}  // namespace lintas
