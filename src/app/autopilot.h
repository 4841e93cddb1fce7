// Autopilot: drives the player's vehicle (tag "Player") along the road toward the finish for
// demos, tests and the benchmark. It steers with pure pursuit on the driving line of the
// RoutePlanner, holds a careful speed for its vehicle (curves, descents, junctions: see
// careful_speed.h), serves the passenger stops on its way (stop_service.h), stops short of where the
// loaded ground ends and while a streaming step covers the screen, stops at the end, puts
// the vehicle back on the road when it lies on its side or is stuck, and
// writes the same touch-layer axes an on-screen player would ("Horizontal", "Vertical",
// "Jump"), so everything downstream of the controls runs as in play.
// Runs at frame begin, after input and before the pedal bridge copies the axes on.
// Depends on core, input, physics (VehicleController), scene (the loader's
// budget), prefs and the planner.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/road_path.h"
#include "app/route_planner.h"
#include "app/stop_service.h"
#include "app/stuck_watch.h"
#include "app/vehicle_shape.h"
#include "platform/core/world.h"

namespace lintas {

class VehicleController;

// The controls for one frame, each in the axis's own range.
struct DriveCommand {
    float steer = 0.f;      // "Horizontal", -1 left .. 1 right
    float pedal = 0.f;      // "Vertical", positive drives, negative brakes
    float handBrake = 0.f;  // "Jump", 0 .. 1
};

struct AutopilotTuning {
    float cruiseSpeed = 16.f;        // m/s on a straight road
    float lateralGrip = 2.5f;        // m/s² of sideways acceleration a curve may ask for
    float comfortBraking = 1.5f;     // m/s² it plans to slow down with
    float minLookahead = 8.f;        // metres
    float lookaheadPerSpeed = 0.9f;  // extra metres per m/s
    float stopDistance = 1.5f;       // metres before the line's end (the finish) where it halts
    float speedGain = 0.35f;         // pedal per m/s of speed error
};

class Autopilot final : public EngineSystem {
public:
    Autopilot(World& world, std::filesystem::path mapFile);
    ~Autopilot() override;
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    int order() const override { return -450; }
    void FrameBegin() override;

    // Off lets go of the controls it held.
    void SetOn(bool on);
    [[nodiscard]] bool on() const { return on_; }
    // What it is doing, for the console: the line, where the vehicle is on it, the speeds.
    [[nodiscard]] nlohmann::json Status() const;

    // One pure-pursuit step: the vehicle at `position` facing `forward` (ground plane) at
    // `speed` m/s, with `wheelbase` metres between its axles and front wheels that turn up to
    // `maxSteerDegrees`.
    [[nodiscard]] static DriveCommand Steer(const RoadPath& path, Vector3 position, Vector3 forward,
                                            float speed, float wheelbase, float maxSteerDegrees,
                                            const AutopilotTuning& tuning);

private:
    void Drive(GameObject& player);
    // This frame's tuning for the vehicle: its careful curve limit, and a cruise speed that
    // eases off on descents and near junctions.
    [[nodiscard]] AutopilotTuning CarefulTuning(const GameObject& player,
                                                const VehicleController* controller,
                                                const VehicleShape& shape,
                                                Vector3 position) const;
    [[nodiscard]] float GradeAhead(Vector3 position, float s, const GameObject& player) const;
    void Recover(GameObject& player, bool holding, bool waiting);
    void Replan(Vector3 position);
    void FindJunctions();
    [[nodiscard]] bool NeedsReplan(Vector3 position) const;
    [[nodiscard]] bool GroundAhead(Vector3 position) const;
    [[nodiscard]] bool ScreenCovered() const;
    static void HoldShort(DriveCommand& command, float speed);
    static void Write(const DriveCommand& command);

    World& world_;
    RoutePlanner planner_;
    AutopilotTuning tuning_;
    bool on_ = false;
    RoadPath path_;
    std::vector<float> junctions_;  // arc lengths on path_ of the towns it passes
    std::string pathSource_;  // "map" or "markers"
    std::vector<std::string> scenesAtPlan_;
    float progress_ = 0.f;  // arc length of the vehicle on the line
    float speed_ = 0.f;
    bool groundAhead_ = true;
    bool covered_ = false;
    DriveCommand last_;
    VehicleShapeCache shapes_;
    StuckWatch watch_;
    int recoveries_ = 0;
    int repeats_ = 0;             // recoveries in a row at one spot
    float lastRecoveryAt_ = 0.f;  // arc length of the last one
    StopService stops_;
};

}  // namespace lintas
