// A headless runtime over a throw-away profile and a scene folder the test writes itself,
// with a console to send it requests. Scenes are written as JSON objects ({"objects": [...]})
// and loaded through the console the way a script would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/runtime.h"

namespace lintas::testing {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Whether the fixture world's scenes come before the generated ones.
    virtual bool WithFixtureWorld() const { return true; }
    void TearDown() override;

    // Writes <name>.scene.json into the test's scene folder.
    void WriteScene(const std::string& name, const nlohmann::json& objects);
    // Loads a scene written with WriteScene and runs the frame in which it joins.
    void LoadScene(const std::string& name);

    // Object ops on the first object of that name.
    nlohmann::json FindByName(const std::string& name);
    bool IsActive(const std::string& name);
    // The loaded scenes, in load order.
    std::vector<std::string> Scenes();
    // Runs `step` seconds at a time until `done` or `limit` seconds have passed; false then.
    bool RunUntil(const std::function<bool()>& done, double limit, double step = 0.1);
    // Starts the real menu and, from it, a trip from Jakarta to Bandung; true once the trip's
    // loading panel is down.
    bool StartTripFromTheMenu();

    // The runtime's renderer draws real frames (render's headers cannot meet the UI's).
    bool RendersWithGpu();

    // The reply to one request, given as JSON text.
    nlohmann::json Send(const std::string& request);
    // As Send, failing the test unless the reply is ok.
    nlohmann::json Ok(const std::string& request);
    // As Send, failing the test unless the reply is an error; returns its text.
    std::string Error(const std::string& request);

    std::filesystem::path root_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Console> console_;
};

}  // namespace lintas::testing
