// Every streaming step that a trip between two of the eight cities takes, on the generated
// map, loaded in slices as a windowed run loads: no step is followed by a load of the terrain
// it has just left. The steps of the 56 ordered pairs are gathered from the chunk layout the
// terrains were generated from; one trip then visits each of them once, the vehicle set down
// in the step's trigger (driving there would only cost time), and watches what loads next.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "app/console.h"
#include "app/runtime.h"
#include "console_fixture.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_runtime.h"
#include "worldmap/chunk_layout.h"

namespace lintas::testing {
namespace {

using nlohmann::json;
namespace wm = worldmap;

// Game seconds a load may take. The fixed clock runs far ahead of the loader's worker (a
// frame with nothing to draw costs well under a millisecond), so this is generous.
constexpr double kLoadLimit = 600.0;
// Build steps a frame (an object made or its fields set): a chunk of some 2,700 objects builds
// over about ten frames, as under a windowed run's covered budget, and the same ten frames on
// a loaded machine as on an idle one.
constexpr size_t kBuildStepsPerFrame = 600;

// Indices into the layout's triggers of every step the routes between the cities take.
std::set<int> StepsOfEveryPair(const wm::RoadNetwork& network, const wm::ChunkLayout& layout) {
    // The layout keeps each crossing's pair of triggers together, forward one first.
    std::map<int, std::vector<int>> crossingsOfRoad;  // by arc length, as found
    for (size_t i = 0; i < layout.crossings().size(); ++i)
        crossingsOfRoad[layout.crossings()[i].road].push_back(static_cast<int>(i));
    std::set<int> steps;
    for (int from : network.map().Cities()) {
        for (int to : network.map().Cities()) {
            if (from == to) continue;
            for (const wm::RouteStep& step : network.PlanRoute(from, to).steps)
                for (int crossing : crossingsOfRoad[step.road])
                    steps.insert(2 * crossing + (step.forward ? 0 : 1));
        }
    }
    return steps;
}

// An order of the steps that one trip can drive from `start`, each step taken where the
// trip's terrain is the step's own: the nearest step not yet taken next, reached through the
// fewest other steps.
std::vector<int> OneTripThroughAll(const wm::ChunkLayout& layout, std::set<int> todo, int start) {
    const std::vector<wm::StreamingTrigger>& triggers = layout.triggers();
    std::vector<int> order;
    int at = start;
    while (!todo.empty()) {
        std::map<int, int> cameBy{{at, -1}};  // chunk -> trigger reaching it
        std::deque<int> frontier{at};
        int found = -1;
        while (!frontier.empty() && found < 0) {
            const int chunk = frontier.front();
            frontier.pop_front();
            for (int t : todo)
                if (triggers[t].chunk == chunk) found = t;
            if (found >= 0) break;
            for (size_t t = 0; t < triggers.size(); ++t) {
                if (triggers[t].chunk != chunk || cameBy.count(triggers[t].nextChunk)) continue;
                cameBy[triggers[t].nextChunk] = static_cast<int>(t);
                frontier.push_back(triggers[t].nextChunk);
            }
        }
        if (found < 0) break;  // unreachable steps: the test reports them
        std::vector<int> way{found};
        for (int c = triggers[found].chunk; cameBy[c] >= 0; c = triggers[cameBy[c]].chunk)
            way.insert(way.begin(), cameBy[c]);
        for (int t : way) {
            order.push_back(t);
            todo.erase(t);
        }
        at = triggers[found].nextChunk;
    }
    return order;
}

class StreamingSweep : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }
    void SetUp() override {
        ConsoleTest::SetUp();
        // Sliced loads, as a windowed run: the build spreads over frames of its budget.
        RuntimeConfig config;
        config.headless = true;
        config.data = root_ / "data";
        config.content = {root_ / "scenes"};
        config.finishLoadsEachFrame = false;
        console_.reset();
        runtime_.reset();
        runtime_ = std::make_unique<Runtime>(config);
        console_ = std::make_unique<Console>(*runtime_);
        SceneRuntime::For(runtime_->world())->SetStepsPerFrame(kBuildStepsPerFrame);
    }

    std::vector<std::string> Terrains() {
        std::vector<std::string> terrains;
        for (const std::string& scene : Scenes())
            if (scene.rfind("Terrain", 0) == 0) terrains.push_back(scene);
        return terrains;
    }
    std::string PlayerPath() { return Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["path"]; }
    bool StepIdle() {
        return Ok(R"({"op":"get","path":"Play/GameManager","component":"GameManager","field":"loadingSekali"})")
                   ["value"] == true;
    }

    // Sets the vehicle down on the road in the trigger, facing the way of the step.
    void SetDownIn(const wm::StreamingTrigger& t) {
        Vector3 at(static_cast<float>(t.triggerPosition.x), 0.f, static_cast<float>(t.triggerPosition.z));
        RaycastHit ground;
        ASSERT_TRUE(Physics::Raycast(at + Vector3(0.f, 500.f, 0.f), Vector3(0.f, -1.f, 0.f), ground));
        const std::string path = PlayerPath();
        Ok(json{{"op", "set"}, {"path", path}, {"component", "Transform"}, {"field", "position"},
                {"value", {at.x, ground.point.y + 1.f, at.z}}}.dump());
        Ok(json{{"op", "set"}, {"path", path}, {"component", "Transform"}, {"field", "eulerAngles"},
                {"value", {0.0, t.heading, 0.0}}}.dump());
    }
};

TEST_F(StreamingSweep, NoStepOfAnyPairLoadsTheTerrainItHasJustLeft) {
    ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Terrain2.scene.json"))
        << "the terrain is generated content: build the 'content' target first";
    const auto loaded = wm::LoadWorldMap(Runtime::MapFile());
    ASSERT_TRUE(loaded.map) << loaded.error;
    const wm::RoadNetwork network(*loaded.map);
    const wm::ChunkLayout layout(network);
    const std::set<int> steps = StepsOfEveryPair(network, layout);
    const int start = layout.FindChunk("Terrain2");  // Jakarta's
    const std::vector<int> order = OneTripThroughAll(layout, steps, start);
    for (int step : steps)
        ASSERT_NE(std::find(order.begin(), order.end(), step), order.end())
            << "a step that cannot be reached from Jakarta: " << step;

    Ok(R"({"op":"frames","n":30})");  // the menu's first frames make the profile
    Ok(R"({"op":"prefsSet","key":"KotaAsal","string":"Jakarta"})");
    Ok(R"({"op":"prefsSet","key":"KotaTujuan","string":"Banyuwangi"})");
    Ok(R"({"op":"prefsSet","key":"Traffic","int":0})");
    Ok(R"({"op":"load","scene":"Play"})");
    ASSERT_TRUE(RunUntil([&] { return Terrains() == std::vector<std::string>{"Terrain2"} && StepIdle(); }, kLoadLimit))
        << json(Scenes()).dump();
    Ok(R"({"op":"seconds","s":2})");

    for (int index : order) {
        const wm::StreamingTrigger& t = layout.triggers()[index];
        const std::string from = layout.chunks()[t.chunk].scene;
        const std::string to = layout.chunks()[t.nextChunk].scene;
        SCOPED_TRACE(from + " > " + to + " on road " + network.roads()[t.road].name);
        ASSERT_EQ(Terrains(), std::vector<std::string>{from});
        SetDownIn(t);
        // The step runs its course; then the vehicle stands where it was placed a while.
        std::vector<std::vector<std::string>> seen{{from}};
        auto watch = [&] {
            if (Terrains() != seen.back()) seen.push_back(Terrains());
        };
        bool arrived = false;
        for (int frame = 0; frame < 60 * kLoadLimit && !arrived; ++frame) {
            Ok(R"({"op":"frames","n":1})");
            watch();
            arrived = frame > 60 && Terrains() == std::vector<std::string>{to} && StepIdle();
        }
        ASSERT_TRUE(arrived) << json(seen).dump();
        for (int frame = 0; frame < 60 * 3; ++frame) {
            Ok(R"({"op":"frames","n":1})");
            watch();
        }
        for (const std::vector<std::string>& terrains : seen)
            EXPECT_TRUE(terrains.size() > 1 || terrains[0] == from || terrains[0] == to)
                << json(seen).dump();
        EXPECT_EQ(seen.back(), std::vector<std::string>{to}) << json(seen).dump();
        ASSERT_TRUE(StepIdle()) << "a step back began: " << json(seen).dump();
    }
}

}  // namespace
}  // namespace lintas::testing
