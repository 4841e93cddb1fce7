// The coach's engine as heard: the real driving scene runs headless through OpenAL's
// wave-file driver while the autopilot pulls away from rest, and the recording's engine
// pitch climbs with the speed and falls back at the simulated gear changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/console.h"
#include "app/runtime.h"
#include "platform/audio/sound_fixtures.h"

namespace lintas {
namespace {

using nlohmann::json;
using testing::TempFolder;

using testing::WaveDriver;

const auto* const kWaveDriver = ::testing::AddGlobalTestEnvironment(new WaveDriver);

// The strongest repeating period of each stretch, as a frequency: the smallest lag whose
// autocorrelation comes near the best, so a cycle of several firings is not taken for one.
std::vector<double> PitchTrack(const std::vector<float>& samples, int rate, double hop) {
    constexpr int kDecimate = 4;
    std::vector<double> x;
    for (size_t i = 0; i + kDecimate <= samples.size(); i += kDecimate) {
        double sum = 0;
        for (int k = 0; k < kDecimate; ++k) sum += samples[i + static_cast<size_t>(k)];
        x.push_back(sum / kDecimate);
    }
    const double r = static_cast<double>(rate) / kDecimate;
    const auto window = static_cast<size_t>(0.25 * r);
    const auto minLag = static_cast<size_t>(r / 140.0), maxLag = static_cast<size_t>(r / 25.0);
    std::vector<double> track;
    for (size_t start = 0; start + window + maxLag < x.size(); start += static_cast<size_t>(hop * r)) {
        std::vector<double> ac(maxLag + 1, 0.0);
        double energy = 0;
        for (size_t i = 0; i < window; ++i) energy += x[start + i] * x[start + i];
        if (energy <= 1e-9) {
            track.push_back(0.0);
            continue;
        }
        double best = 0;
        for (size_t lag = minLag; lag <= maxLag; ++lag) {
            double sum = 0;
            for (size_t i = 0; i < window; ++i) sum += x[start + i] * x[start + i + lag];
            ac[lag] = sum / energy;
            best = std::max(best, ac[lag]);
        }
        size_t chosen = 0;
        for (size_t lag = minLag + 1; lag < maxLag && !chosen; ++lag)
            if (ac[lag] >= 0.85 * best && ac[lag] >= ac[lag - 1] && ac[lag] >= ac[lag + 1]) chosen = lag;
        track.push_back(chosen ? r / static_cast<double>(chosen) : 0.0);
    }
    return track;
}

TEST(EngineSound, CoachPullingAwayRisesInPitchAndFallsBackAtAGearChange) {
    TempFolder profile;
    std::vector<int> gears;
    {
        RuntimeConfig config;
        config.headless = true;
        config.data = profile.path() / "data";
        config.finishLoadsEachFrame = true;
        config.soundDevice = true;
        Runtime runtime(config);
        Console console(runtime);
        auto ok = [&](const json& request) {
            const json reply = json::parse(console.HandleLine(request.dump()));
            EXPECT_EQ(reply.value("ok", false), true) << request.dump() << " -> " << reply.dump();
            return reply;
        };
        ok({{"op", "load"}, {"scene", "Menu"}});
        ok({{"op", "frames"}, {"n", 10}});
        ok({{"op", "prefsSet"}, {"key", "CarID"}, {"int", 3}});  // the big coach
        ok({{"op", "load"}, {"scene", "Play"}});
        ok({{"op", "seconds"}, {"s", 2.5}});
        const json coach = ok({{"op", "find"}, {"component", "VehicleManager"}})["objects"];
        ASSERT_EQ(coach.size(), 1u);
        ASSERT_EQ(coach[0]["path"], "Play/Vehicle3(Clone)");
        ok({{"op", "autopilot"}, {"on", true}});
        // The wave driver mixes at the pace of the clock: give each frame its sixtieth.
        const json gearRequest = {{"op", "get"}, {"path", "Play/Vehicle3(Clone)"},
                                  {"component", "VehicleManager"}, {"field", "m_gear"}};
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 1; frame <= 60 * 16; ++frame) {
            runtime.Step();
            if (frame % 6 == 0) gears.push_back(ok(gearRequest)["value"].get<int>());
            std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 16667));
        }
    }  // closing the device finishes the file

    ASSERT_GE(*std::max_element(gears.begin(), gears.end()), 2) << "the coach never left first";
    const testing::ReadBack heard = testing::ReadSound(WaveDriver::wav);
    ASSERT_GT(heard.mono.size(), static_cast<size_t>(heard.rate) * 10) << "nothing was written";
    const std::vector<double> track = PitchTrack(heard.mono, heard.rate, 0.1);
    // The whole recording: the menu is silent, the coach idles while the scene sets up, then
    // drives. However slowly the frames ran, the order of what was heard is the same.
    const std::vector<double>& driving = track;
    std::string printed;
    for (double f : driving) printed += std::to_string(static_cast<int>(f)) + " ";
    ASSERT_GT(driving.size(), 100u);

    // Pulling away from idle: the lowest note heard in the recording's first fifth; what came
    // before it (the menu, the scene's first frames) is not the drive.
    size_t idleAt = 0;
    double idle = 1e9;
    for (size_t i = 0; i < driving.size() / 5; ++i)
        if (driving[i] > 0 && driving[i] < idle) {
            idle = driving[i];
            idleAt = i;
        }
    const double highest = *std::max_element(driving.begin() + static_cast<long>(idleAt), driving.end());
    EXPECT_GT(highest, idle * 1.4) << "the note rises with the speed: " << printed;
    // A fall of a fifth or more within half a second, from near the top of a gear.
    bool fellBack = false;
    for (size_t i = idleAt; i + 5 < driving.size() && !fellBack; ++i) {
        const double after = *std::min_element(driving.begin() + static_cast<long>(i) + 1,
                                               driving.begin() + static_cast<long>(i) + 6);
        fellBack = driving[i] > idle * 1.3 && after > 0 && after < driving[i] * 0.8;
    }
    EXPECT_TRUE(fellBack) << "no gear change heard: " << printed;
}

}  // namespace
}  // namespace lintas
