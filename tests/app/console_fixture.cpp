// Each test gets its own folders under the system's temporary folder.
#include "console_fixture.h"

#include <unistd.h>

#include <fstream>

#include "app/app.h"
#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"
#include "platform/render/render_system.h"

namespace lintas::testing {

// The folder name joins the test's name and the process id, so test processes running side by side
// do not share files, and leftovers under the same name are deleted first. The console is built
// last because it works on the runtime.
void ConsoleTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            (std::string("lintas-console-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    VirtualInput::Reset();
    TouchInput::Reset();
    RuntimeConfig config;
    config.headless = true;
    config.data = root_ / "data";
    config.finishLoadsEachFrame = true;  // as a headless run: loads never race the test's frames
    // The test's own scenes, then the fixture world's driving scene and terrains.
    config.content = {root_ / "scenes"};
    if (WithFixtureWorld()) config.content.push_back(Runtime::FixtureWorldFolder());
    runtime_ = std::make_unique<Runtime>(config);
    console_ = std::make_unique<Console>(*runtime_);
}

// The console goes before the runtime it was built on, and the folder goes last, once the runtime
// that keeps its data there is gone. Resetting a pointer that a test has already emptied does
// nothing.
void ConsoleTest::TearDown() {
    console_.reset();
    runtime_.reset();
    VirtualInput::Reset();
    TouchInput::Reset();
    std::filesystem::remove_all(root_);
}

void ConsoleTest::WriteScene(const std::string& name, const nlohmann::json& objects) {
    // The stream is a temporary, so the file is closed at the end of this statement and a load may
    // follow at once.
    std::ofstream(root_ / "scenes" / (name + ".scene.json"))
        << nlohmann::json{{"objects", objects}}.dump(1);
}

void ConsoleTest::LoadScene(const std::string& name) {
    Ok(nlohmann::json{{"op", "load"}, {"scene", name}}.dump());
    Ok(R"({"op":"frames","n":1})");
}

nlohmann::json ConsoleTest::FindByName(const std::string& name) {
    nlohmann::json objects = Ok(nlohmann::json{{"op", "find"}, {"name", name}}.dump())["objects"];
    return objects.empty() ? nlohmann::json() : objects[0];
}

// A name that is not found gives false, the same as an inactive object.
bool ConsoleTest::IsActive(const std::string& name) {
    nlohmann::json object = FindByName(name);
    return object.is_object() && object["active"] == true;
}

std::vector<std::string> ConsoleTest::Scenes() {
    return Ok(R"({"op":"scenes"})")["scenes"].get<std::vector<std::string>>();
}

// The condition is tested before each step, so one that already holds runs no time. With limit 1
// and step 0.5 it is tested at 0, at 0.5 and, after the loop, at 1.
bool ConsoleTest::RunUntil(const std::function<bool()>& done, double limit, double step) {
    for (double waited = 0.0; waited < limit; waited += step) {
        if (done()) return true;
        Ok(nlohmann::json{{"op", "seconds"}, {"s", step}}.dump());
    }
    return done();
}

bool ConsoleTest::StartTripFromTheMenu() {
    LoadStartScene();
    Ok(R"({"op":"frames","n":10})");
    Ok(R"({"op":"prefsSet","key":"KotaAsal","string":"Jakarta"})");
    Ok(R"({"op":"prefsSet","key":"KotaTujuan","string":"Bandung"})");
    Ok(R"({"op":"load","scene":"Play"})");
    // A missing panel also counts as not active, so the scene count must hold as well.
    return RunUntil([&] { return Scenes().size() == 2 && !IsActive("CanvasLoading"); }, 20.0);
}

bool ConsoleTest::RendersWithGpu() {
    return runtime_->render().device().hasGpu();
}

nlohmann::json ConsoleTest::Send(const std::string& request) {
    return nlohmann::json::parse(console_->HandleLine(request));
}

// A failed check is recorded without ending the test, and the caller still gets the reply.
nlohmann::json ConsoleTest::Ok(const std::string& request) {
    nlohmann::json reply = Send(request);
    EXPECT_EQ(reply["ok"], true) << request << " -> " << reply.dump();
    return reply;
}

std::string ConsoleTest::Error(const std::string& request) {
    nlohmann::json reply = Send(request);
    EXPECT_EQ(reply["ok"], false) << request << " -> " << reply.dump();
    return reply.value("error", std::string());
}

}  // namespace lintas::testing
