// Console: the automation console. Each request is one JSON object with an "op"; each gets
// one JSON reply, {"ok":true,...} or {"ok":false,"error":"..."}. The ops drive frames, read
// and change scenes, objects and fields, call operations, press UI and keys, hold axes, read
// and write the profile, load scenes, read the log, run the autopilot, take screenshots and
// quit. Depends on the Runtime.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace lintas {

class Runtime;

class Console {
public:
    explicit Console(Runtime& runtime);

    // One request line to one reply line (without the newline); a line that is not a JSON
    // object is answered with an error.
    [[nodiscard]] std::string HandleLine(std::string_view line);
    [[nodiscard]] nlohmann::json Handle(const nlohmann::json& request);
    // The reply line for a request refused before it reached an op.
    [[nodiscard]] static std::string ErrorReply(std::string_view error);

    // A quit request was answered.
    [[nodiscard]] bool quit() const { return quit_; }

private:
    using Op = std::function<nlohmann::json(const nlohmann::json&)>;
    void AddOps();
    void AddFrameOps();
    void AddSceneOps();
    void AddObjectOps();
    void AddInputOps();
    void AddPrefsOps();
    void AddRunOps();

    Runtime& runtime_;
    std::map<std::string, Op, std::less<>> ops_;
    bool quit_ = false;
};

}  // namespace lintas
